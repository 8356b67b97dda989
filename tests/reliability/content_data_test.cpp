// The programs on another content folder (--content-dir): a copy of the
// shipped content with one more ocean file plays one more mission, and a
// broken data file stops both programs at start with the file, the line and
// the field of the problem.
#include "engine/core/resources_content.h"
#include "tests/reliability/child_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content in a scratch folder, for one test to change.
class ContentCopy {
public:
    ContentCopy() : folder_("ovela-content") {
        fs::copy(ContentDirectory(), dir(), fs::copy_options::recursive);
    }
    fs::path dir() const { return folder_.path() / "content"; }
    fs::path Data(const std::string& name) const { return dir() / "data" / (name + ".json"); }
    fs::path Ocean(int number) const { return Data("oceans/ocean_" + std::to_string(number)); }
    std::string Read(const fs::path& file) const { return ScratchFolder::Read(file); }
    void Write(const fs::path& file, const std::string& text) const {
        folder_.Write(fs::relative(file, folder_.path()).string(), text);
    }
    // Replaces the first `from` in `file` with `to`; false when `from` is not there.
    bool Edit(const fs::path& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const auto at = text.find(from);
        if (at == std::string::npos) return false;
        Write(file, text.replace(at, from.size(), to));
        return true;
    }
    // The line (from 1) `text` first stands on in `file`.
    int LineOf(const fs::path& file, const std::string& text) const {
        const std::string whole = Read(file);
        const auto at = whole.find(text);
        if (at == std::string::npos) return 0;
        return 1 + static_cast<int>(std::count(whole.begin(), whole.begin() + at, '\n'));
    }
    // Runs `program` on this content with `arguments`; its exit code, what it said in `said`.
    int Run(const std::string& program, std::vector<std::string> arguments, std::string& said) {
        arguments.insert(arguments.begin(), {"--content-dir", dir().string(), "--data-dir",
                                             (folder_.path() / "save").string()});
        const fs::path output = folder_.path() / "said.txt";
        ChildProcess child(program, {arguments, {}, output});
        const int code = child.WaitForExitCode();
        said = ScratchFolder::Read(output);
        return code;
    }

private:
    ScratchFolder folder_;
};

TEST(ContentDataTest, ASixthOceanFileIsASixthMissionPlayedToItsDecision) {
    ContentCopy content;
    const std::string first = content.Read(content.Ocean(1));
    content.Write(content.Ocean(6), first);
    ASSERT_TRUE(content.Edit(content.Ocean(6), "\"number\": 1,", "\"number\": 6,"));
    std::string said;
    ASSERT_EQ(content.Run(OVELA_SIM_EXE,
                          {"--scene", "Ocean 6", "--bot", "--seed", "1", "--minutes", "15",
                           "--set-int", "GameplayTutorial=1", "--clock", "2026-03-01T12:00:00Z"},
                          said),
              0)
        << said;
    EXPECT_NE(said.find("\"scene\": \"Ocean 6\""), std::string::npos) << said;
    EXPECT_EQ(said.find("\"decision\": \"undecided\""), std::string::npos) << said;
    EXPECT_NE(said.find("\"decision\": "), std::string::npos) << said;
}

struct Broken {
    const char* what;
    const char* file;      // the data file changed
    const char* from;      // its text before
    const char* to;        // and after
    const char* reported;  // the file the problem is reported in
    const char* lineOf;    // text on the problem's line there
    const char* problem;   // the field and what is wrong with it
};

const Broken kBroken[] = {
    {"a missing field", "oceans/ocean_1", "  \"seaSize\": 400,\n", "", "oceans/ocean_1", "{",
     "seaSize: missing"},
    {"a wrong type", "oceans/ocean_1", "{\"whales\": 3, \"start\": [20, -122]",
     "{\"whales\": \"three\", \"start\": [20, -122]", "oceans/ocean_1", "three",
     "pods[0].whales: expected a whole number"},
    {"an out-of-range value", "oceans/ocean_1", "\"spawnSeconds\": 44", "\"spawnSeconds\": 0.5",
     "oceans/ocean_1", "0.5", "whalers.spawnSeconds: 0.5 is below the least, 1"},
    {"an unknown vessel kind", "oceans/ocean_1", "\"kind\": \"escort\"", "\"kind\": \"submarine\"",
     "oceans/ocean_1", "submarine",
     "fleet[1].kind: unknown vessel kind \"submarine\": destroyer, escort or helicopter"},
    {"a duplicate ocean number", "oceans/ocean_2", "\"number\": 2,", "\"number\": 1,",
     "oceans/ocean_2", "\"number\"", "number: 1 is also the number of "},
    // "Ocean 3" missing: the first file after the gap says so.
    {"a gap in the numbers", "oceans/ocean_3", "\"number\": 3,", "\"number\": 7,", "oceans/ocean_4",
     "\"number\"", "number: 4 leaves a gap: no ocean has the number 3"},
    {"a vessel's wrong type", "vessels/escort", "\"chaseSeconds\": 45",
     "\"chaseSeconds\": \"long\"", "vessels/escort", "long", "chaseSeconds: expected a number"},
    {"a vessel's missing field", "vessels/helicopter", "  \"height\": 8,\n", "",
     "vessels/helicopter", "{", "height: missing"},
    // A whale that breathes deeper than it swims would never come up.
    {"a whale's range set by another field", "whales", "\"breathingDepth\": 0",
     "\"breathingDepth\": -5", "whales", "-5", "breathingDepth: -5 is below the least, -3.5"},
    {"a land's shares that miss 100", "regions", "\"consumers\": 20, \"against\": 40",
     "\"consumers\": 20, \"against\": 45", "regions", "\"against\": 45",
     "regions[2].people: consumers, against and ignorant are shares of 100 and add up to 105"},
    {"an unknown upgrade part", "shop", "\"part\": \"Speed\"", "\"part\": \"Sails\"", "shop",
     "Sails", "rows[4].part: unknown part \"Sails\": \"Main Cannon\", "},
};

void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.what; }

class BrokenContentTest : public testing::TestWithParam<Broken> {};

TEST_P(BrokenContentTest, BothProgramsRefuseToStartAndNameTheFileTheLineAndTheField) {
    const Broken& broken = GetParam();
    ContentCopy content;
    ASSERT_TRUE(content.Edit(content.Data(broken.file), broken.from, broken.to));
    const fs::path reported = content.Data(broken.reported);
    const int line = content.LineOf(reported, broken.lineOf);
    ASSERT_GT(line, 0);
    const std::string expected =
        reported.string() + ":" + std::to_string(line) + ": " + broken.problem;
    std::string said;
    EXPECT_EQ(content.Run(OVELA_SIM_EXE, {"--scene", "Ocean 1", "--frames", "1"}, said), 1);
    EXPECT_NE(said.find(expected), std::string::npos) << "expected " << expected << "\n" << said;
    EXPECT_NE(said.find("the content's data is wrong"), std::string::npos) << said;
    // The game says the same before it opens its window.
    EXPECT_EQ(content.Run(OVELA_GAME_EXE, {"--frames", "1"}, said), 1);
    EXPECT_NE(said.find(expected), std::string::npos) << "expected " << expected << "\n" << said;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& param) {
                             std::string name = param.param.what;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
