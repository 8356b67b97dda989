/*
 * Tests how settings files are layered, what happens to damaged files and values of the wrong
 * kind, and where the player's own file is looked for. Most tests write JSON into a scratch
 * folder, start an engine on it and read through the static Settings calls, which answer from that
 * engine. Each read passes its own fallback, chosen to differ from the stored value so that the
 * result shows which of the two was used. The last test reads the shipped settings file directly,
 * without an engine.
 */
#include "platform/settings.h"

#include "engine/core/engine.h"
#include "engine/core/resources_content.h"
#include "engine/services/settings_system.h"
#include "platform/log.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct SettingsTest : ::testing::Test {
    ScratchFolder folder{"ovela-settings"};

    // Files are given from lowest to highest priority, a later one overriding an earlier one. The
    // caller must keep the returned engine: once it is destroyed, every read gives its fallback.
    std::unique_ptr<Engine> Start(std::vector<std::filesystem::path> files,
                                  std::string overrides = {}) {
        EngineOptions options;
        options.settingsFiles = std::move(files);
        options.settingsOverrides = std::move(overrides);
        return std::make_unique<Engine>(std::move(options));
    }
};

TEST_F(SettingsTest, TheUsersFileOverridesMemberByMember) {
    const auto content = folder.Write("content.json", R"({
        "aboutUsUrl": "https://ovela.example.org/about",
        "donationUrl": "https://ovela.example.org/donate",
        "uiScalePercent": 100,
        "gamesServiceOffline": false
    })");
    const auto user = folder.Write("user.json", R"({
        "donationUrl": "https://mirror.example.org/donate",
        "gamesServiceOffline": true,
        "extra": "only the player's"
    })");
    // Merging goes by single members: donationUrl comes from the user's file, while aboutUsUrl and
    // uiScalePercent, which that file leaves out, keep the content values.
    auto engine = Start({content, user});
    EXPECT_EQ(Settings::GetString("aboutUsUrl", "-"), "https://ovela.example.org/about");
    EXPECT_EQ(Settings::GetString("donationUrl", "-"), "https://mirror.example.org/donate");
    EXPECT_EQ(Settings::GetInt("uiScalePercent", 0), 100);
    EXPECT_TRUE(Settings::GetBool("gamesServiceOffline", false));
    EXPECT_EQ(Settings::GetString("extra", "-"), "only the player's");
    EXPECT_EQ(Settings::GetString("unset", "built in"), "built in");
}

TEST_F(SettingsTest, ADamagedFileIsReportedOnceAndIgnored) {
    const auto content = folder.Write("content.json", R"({"aboutUsUrl": "https://a.example.org"})");
    // The four cases are an object cut off before its closing brace, valid JSON whose top level is
    // no object, an empty file and a broken literal. The user's file is dropped whole, so even the
    // readable address in the first case is not used.
    for (const char* damage : {"{\"aboutUsUrl\": \"https://b.example.org\"", "[1, 2]", "", "nul"}) {
        const auto user = folder.Write("user.json", damage);
        LogCapture log;
        auto engine = Start({content, user});
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << damage;
        EXPECT_TRUE(log.Contains(LogLevel::Error, user.string())) << damage;
        EXPECT_EQ(Settings::GetString("aboutUsUrl", "-"), "https://a.example.org") << damage;
    }
    // Damaged overrides likewise; nothing is thrown.
    LogCapture log;
    auto engine = Start({}, "{oops");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SettingsTest, AValueOfTheWrongKindGivesTheBuiltInValue) {
    const auto file = folder.Write("s.json", R"({
        "name": 5, "count": "five", "big": 3000000000, "ratio": 2.5, "whole": 18.0,
        "flag": 1, "list": [1], "nothing": null
    })");
    LogCapture log;
    auto engine = Start({file});
    // Both are reported while the file loads, before anything is read.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // the list and the null are never values
    EXPECT_EQ(Settings::GetString("name", "fallback"), "fallback");
    EXPECT_EQ(Settings::GetInt("count", -1), -1);
    // 3000000000 is above 2147483647, the largest 32-bit int, so it counts as a wrong kind instead
    // of wrapping round.
    EXPECT_EQ(Settings::GetInt("big", -1), -1);
    EXPECT_EQ(Settings::GetInt("ratio", -1), -1);
    // A number written with a decimal point is accepted when it has no fraction; 2.5 above is
    // refused and not cut down to 2.
    EXPECT_EQ(Settings::GetInt("whole", -1), 18);
    // A 1 is not taken as true, which is why the fallback here is false.
    EXPECT_FALSE(Settings::GetBool("flag", false));
    EXPECT_EQ(Settings::GetString("list", "fallback"), "fallback");
    // The 2 from loading plus one each for name, count, big, ratio and flag. The list was already
    // dropped, so reading it adds no further warning, and whole is valid.
    EXPECT_EQ(log.Count(LogLevel::Warning), 7);
}

TEST_F(SettingsTest, AMissingFileIsNamedAndWithoutAnEngineTheBuiltInValuesHold) {
    LogCapture log;
    {
        auto engine = Start({folder.path() / "absent.json"});
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "absent.json"));
    }
    // The block has destroyed the engine, so these reads have no settings behind them and return
    // what they were given.
    EXPECT_EQ(Settings::GetString("aboutUsUrl", "built in"), "built in");
    EXPECT_TRUE(Settings::GetBool("gamesServiceOffline", true));
}

TEST(UserSettingsFileTest, FollowsTheXdgRules) {
    EXPECT_EQ(UserSettingsFile("/cfg", "/home/p"),
              std::filesystem::path("/cfg/ovela/settings.json"));
    // The XDG rules let only an absolute config path count, so a relative one is ignored like an
    // empty one and the home folder's .config is used.
    EXPECT_EQ(UserSettingsFile("relative/cfg", "/home/p"),
              std::filesystem::path("/home/p/.config/ovela/settings.json"));
    EXPECT_EQ(UserSettingsFile("", "/home/p"),
              std::filesystem::path("/home/p/.config/ovela/settings.json"));
    // With neither folder known there is no place for the file, and the empty path says so.
    EXPECT_EQ(UserSettingsFile("", ""), std::filesystem::path());
}

TEST(ContentSettingsTest, TheShippedFileHasEveryAddressAndBoard) {
    LogCapture log;
    SettingsSystem settings({{ContentDirectory() / "settings.json", false}}, {});
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    for (const char* address :
         {"aboutUsUrl", "donationUrl", "rangerSignUpUrl", "storePageUrl", "keyEndpointUrl"}) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A missing address yields the empty fallback and fails it.
        EXPECT_EQ(settings.GetString(address, "").rfind("https://", 0), 0u) << address;
    }
    for (const char* board : {"leaderboard_whales_saved", "leaderboard_whales_lost",
                              "leaderboard_damage_done_to_zoro", "leaderboard_zoro_banned"}) {
        // An absent board gives the empty fallback with size 0, so this checks presence as well as
        // length.
        EXPECT_EQ(settings.GetString(board, "").size(), 18u) << board;
    }
    // The fallback is true, so a false result can only have come from the file.
    EXPECT_FALSE(settings.GetBool("gamesServiceOffline", true));
}

}  // namespace
