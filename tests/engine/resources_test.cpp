/*
 * Checks how a resource name becomes a text file under the content folder and how a system font is
 * found by name. The fixture redirects the content folder through an environment variable, so the
 * text tests read only what they write into a scratch folder. The font tests use no fixture and
 * look at the machine's installed fonts. Refusals are checked twice: by the empty result and by
 * the count of logged warnings.
 */
#include "engine/core/resources_content.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>

namespace {

// Points OVELA_CONTENT_DIR at a scratch folder for one test.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv("OVELA_CONTENT_DIR")) saved_ = old;
        setenv("OVELA_CONTENT_DIR", content.path().c_str(), 1);
    }
    // An unset variable and an empty one are different states, so a variable that was absent
    // before is removed rather than set to an empty string.
    void TearDown() override {
        if (saved_) {
            setenv("OVELA_CONTENT_DIR", saved_->c_str(), 1);
        } else {
            unsetenv("OVELA_CONTENT_DIR");
        }
    }

    ScratchFolder content{"ovela-content"};

private:
    std::optional<std::string> saved_;
};

// English exists with both extensions and the JSON text wins; Credits has only a text file, and
// Klingon has neither, which gives nullopt.
TEST_F(ResourcesTest, ANameFindsItsJsonFileElseItsTextFile) {
    content.Write("lang/English.json", R"([{"key": "Play", "value": "Play"}])");
    content.Write("lang/English.txt", "not this one");
    content.Write("notes/Credits.txt", "Made at sea.");
    EXPECT_EQ(Resources::LoadText("lang/English"), R"([{"key": "Play", "value": "Play"}])");
    EXPECT_EQ(Resources::LoadText("notes/Credits"), "Made at sea.");
    EXPECT_EQ(Resources::LoadText("lang/Klingon"), std::nullopt);
    EXPECT_EQ(ContentDirectory(), content.path());
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheContentFolderAreRefused) {
    // The file really exists one level above the scratch folder, so the first name fails because
    // it is refused and not because nothing is there.
    const std::string outside = content.Write("../secret.json", "{}").string();
    const char* refused[] = {"../secret",
                             "lang/../../secret",
                             "/etc/passwd",
                             "lang\\English",
                             "lang/Eng;lish",
                             "lang/English\n",
                             "",
                             "Ελληνικά"};
    for (const char* name : refused) {
        // A new capture for each name keeps the expected count at one warning per refusal.
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << name;
    }
    // The length is given because a view built from the bare literal would end at the NUL and test
    // only "lang". The 12 characters are 4 + 1 + 7.
    EXPECT_FALSE(IsSafeResourceName(std::string_view("lang\0English", 12)));
    // This file lies outside the scratch folder, so the test removes it itself.
    std::filesystem::remove(outside);
    EXPECT_TRUE(IsSafeResourceName("lang/Chinese Simplified-2.v1_x"));
}

TEST(FontTest, SystemFontsLoadByNameAndOthersAreRefused) {
    // The expectation follows the machine: where the font file is absent, Load must return
    // nullopt, and the test still passes.
    const bool installed =
        std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const std::optional<Font> sans = Font::Load("DejaVuSans");
    EXPECT_EQ(sans.has_value(), installed);
    if (sans) {
        EXPECT_EQ(sans->file, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
    EXPECT_EQ(Font::Load("NoSuchFont"), std::nullopt);
    LogCapture log;
    EXPECT_EQ(Font::Load("../../../../etc/passwd"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
