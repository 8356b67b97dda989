/*
 * Checks that game options are read from a JSON file, brought into range, saved and announced when
 * they change. Some tests start a whole engine on a scratch file and go through the Options calls;
 * others build an OptionsSystem directly to look at loading alone. Log captures count the
 * messages, since a missing file must be silent while a damaged one or a failed save must be
 * reported.
 */
#include "platform/options.h"

#include "engine/core/engine.h"
#include "engine/services/options_system.h"
#include "platform/log.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

namespace {

struct OptionsTest : ::testing::Test {
    // Declared before the file path, which is initialised from it; members are initialised in
    // order of declaration.
    ScratchFolder folder{"ovela-options"};
    std::filesystem::path file = folder.path() / "config" / "options.json";

    std::unique_ptr<Engine> Start() {
        EngineOptions options;
        options.optionsFile = file;
        return std::make_unique<Engine>(std::move(options));
    }
};

TEST_F(OptionsTest, AMissingFileGivesTheDefaultsSilentlyAndIsNotWrittenUnasked) {
    // Capturing starts before the engine does, so that messages from loading are counted.
    LogCapture log;
    auto engine = Start();
    EXPECT_EQ(Options::Current(), GameOptions{});
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    // The engine is stopped before looking for the file, so a write at shutdown would be caught as
    // well.
    engine.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(OptionsTest, ADamagedFileIsNamedOnceAndGivesTheDefaults) {
    // In turn: an object cut short, an array, an empty file, a word that is not JSON, and valid
    // JSON that is not an object.
    for (const char* damage : {"{\"masterVolume\": 0.2", "[0.2]", "", "nul", "\"text\""}) {
        folder.Write("config/options.json", damage);
        // Made anew for every case, so that the count of one error is not a running total.
        LogCapture log;
        OptionsSystem options(file);
        EXPECT_EQ(options.current(), GameOptions{}) << damage;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << damage;
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << damage;
    }
    // A folder where the file should be is damage too.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    LogCapture log;
    EXPECT_EQ(OptionsSystem(file).current(), GameOptions{});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(OptionsTest, ValuesAreBroughtIntoRange) {
    // From the file: out of range is clamped, the wrong kind keeps its default
    // with a warning, and a member missing from an older file keeps its default.
    folder.Write("config/options.json", R"({"masterVolume": 3, "musicVolume": -1,
        "effectsVolume": "loud", "uiScale": 1e300, "pauseOnFocusLoss": 1})");
    LogCapture log;
    const GameOptions read = OptionsSystem(file).current();
    EXPECT_EQ(read.masterVolume, 1.0f);
    EXPECT_EQ(read.musicVolume, 0.0f);
    EXPECT_EQ(read.effectsVolume, GameOptions{}.effectsVolume);
    EXPECT_EQ(read.uiScale, Options::kMaxUiScale);
    EXPECT_EQ(read.pauseOnFocusLoss, GameOptions{}.pauseOnFocusLoss);
    // The two warnings are for the text given as a volume and the number given as a switch. Values
    // merely out of range, even 1e300, are clamped without one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // From code: NaN gives the default, infinities clamp.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with any bound, so clamping by comparison alone could let it through; it
    // needs a case of its own.
    const GameOptions clamped = Options::Clamped({nan, -inf, inf, true, 0.1f});
    EXPECT_EQ(clamped.masterVolume, GameOptions{}.masterVolume);
    EXPECT_EQ(clamped.musicVolume, 0.0f);
    EXPECT_EQ(clamped.effectsVolume, 1.0f);
    EXPECT_TRUE(clamped.pauseOnFocusLoss);
    EXPECT_EQ(clamped.uiScale, Options::kMinUiScale);
}

TEST_F(OptionsTest, SetSavesAtOnceAndTheNextRunReadsThem) {
    const GameOptions chosen{0.25f, 0.6f, 0.35f, true, 1.5f};
    {
        auto engine = Start();
        Options::Set({0.25f, 0.6f, 0.35f, true, 1.5f});
        EXPECT_EQ(Options::Current(), chosen);
        EXPECT_TRUE(std::filesystem::exists(file));  // before the engine stops
    }
    // The first engine is gone by now, so these values can only come from the file. They are
    // compared exactly: 0.6f and 0.35f have no exact binary form, so enough digits must be written
    // to restore the same float.
    auto engine = Start();
    EXPECT_EQ(Options::Current(), chosen);
}

TEST_F(OptionsTest, ChangedIsRaisedOnlyWhenSomethingDiffers) {
    auto engine = Start();
    int raised = 0;
    const EventToken token = Options::changed.AddListener([&raised] { ++raised; });
    GameOptions options;
    Options::Set(options);  // the defaults again
    options.masterVolume = 5.0f;
    // The comparison comes after clamping: 5.0 becomes 1.0, which is already in force, so nothing
    // is raised.
    Options::Set(options);  // clamps to the 1.0 already in force
    EXPECT_EQ(raised, 0);
    options.uiScale = 1.25f;
    Options::Set(options);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Options::Current().uiScale, 1.25f);
    // The listener holds a reference to a local counter, so it must be removed before the counter
    // goes out of scope.
    Options::changed.RemoveListener(token);
}

TEST_F(OptionsTest, AFileThatCannotBeWrittenIsReportedAndTheOptionsHoldForTheRun) {
    // A plain file where the config folder should be: nothing can go under it.
    folder.Write("config", "not a folder");
    auto engine = Start();
    // Starts after the engine is up, so only the failed save is counted.
    LogCapture log;
    GameOptions options;
    options.musicVolume = 0.1f;
    Options::Set(options);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Options::Current().musicVolume, 0.1f);
}

}  // namespace
