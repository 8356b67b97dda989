/*
 * Drives the games service through sign-in, score reports and the boards screen, then checks that
 * boards survive in a file. Requests are answered through callbacks on a later frame, so a test
 * makes a call, runs frames and compares the answers collected so far. A report needs a sign-in
 * that has already been answered, which is why most tests authenticate and run a frame first. The
 * offline and file tests build their own Engine to pass options, or open the board store directly.
 */
#include "platform/games_service.h"

#include "engine/core/engine.h"
#include "engine/services/games_service_sqlite_boards.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Answers = std::vector<std::string>;
using Boards = std::vector<GamesService::BoardScore>;

struct GamesServiceTest : ::testing::Test {
    TestEngine engine;
    // Must stay below engine: members are initialised in order of declaration, and the lookup
    // needs the running engine.
    GamesService& service = GamesService::Current();
    Answers answers;

    std::function<void(bool)> Note(const std::string& what) {
        // The callback keeps a pointer to the fixture, and its answers read like "report yes" or
        // "report no".
        return [this, what](bool ok) { answers.push_back(what + (ok ? " yes" : " no")); };
    }
};

TEST_F(GamesServiceTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
    service.Authenticate(Note("sign-in"));
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(service.IsAuthenticated());
    engine.Frames(1);
    EXPECT_EQ(answers, Answers{"sign-in yes"});
    EXPECT_TRUE(service.IsAuthenticated());

    // Signed in already: the answer is yes again. A call made from an answer waits a frame.
    service.Authenticate([this](bool ok) {
        answers.push_back(ok ? "again yes" : "again no");
        service.ReportScore(5, "board", Note("report"));
    });
    engine.Frames(1);
    EXPECT_EQ(answers, (Answers{"sign-in yes", "again yes"}));
    engine.Frames(1);
    EXPECT_EQ(answers, (Answers{"sign-in yes", "again yes", "report yes"}));
}

TEST_F(GamesServiceTest, ACallFromAClickIsAnsweredOnTheFrameAfter) {
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    canvas.AddComponent<Image>();
    canvas.AddComponent<Button>().onClick.AddListener(
        [this] { service.Authenticate(Note("click")); });
    // The stretched button fills the canvas, so a tap at (10, 10) lands on it.
    Input::Tap({10, 10});
    engine.Frames(1);  // the click runs at the start of this frame
    // The request was made inside this frame, and its answer still has to wait for the next one.
    EXPECT_TRUE(answers.empty());
    engine.Frames(1);
    EXPECT_EQ(answers, Answers{"click yes"});
}

TEST_F(GamesServiceTest, BoardsKeepTheBestScoreOfASignedInPlayer) {
    service.ReportScore(50, "saved", Note("signed out"));
    engine.Frames(1);
    EXPECT_EQ(answers, Answers{"signed out no"});
    EXPECT_TRUE(service.Boards().empty());

    service.Authenticate({});  // an empty callback is allowed
    engine.Frames(1);
    // Of 5, 3 and 9 the board keeps 9: the 3 is ignored and the 9 replaces the 5.
    service.ReportScore(5, "saved", {});
    service.ReportScore(3, "saved", {});
    service.ReportScore(9, "saved", {});
    // A first score counts even below zero, so a board must not start from an assumed best of 0.
    service.ReportScore(-2, "lost", {});
    LogCapture log;
    service.ReportScore(1, "", Note("no board"));
    // Checked before a frame runs: the warning comes from the call itself, while the refusal
    // arrives later as an answer.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    engine.Frames(1);
    EXPECT_EQ(service.Boards(), (Boards{{"lost", -2}, {"saved", 9}}));
    EXPECT_EQ(answers, (Answers{"signed out no", "no board no"}));
}

TEST_F(GamesServiceTest, TheBoardsScreenOpensOnlyForASignedInPlayer) {
    int shown = 0;
    service.onShowBoards.AddListener([&] { ++shown; });
    service.ShowLeaderboardUI();
    EXPECT_EQ(shown, 0);
    service.Authenticate({});
    engine.Frames(1);
    service.ShowLeaderboardUI();
    EXPECT_EQ(shown, 1);

    service.SignOut();
    EXPECT_FALSE(service.IsAuthenticated());
    service.ShowLeaderboardUI();
    EXPECT_EQ(shown, 1);

    // A sign-in asked just before signing out does not sign the player back in.
    service.Authenticate(Note("late"));
    // The pending sign-in is still answered, but with a failure, so its caller is not left
    // waiting.
    service.SignOut();
    engine.Frames(1);
    EXPECT_EQ(answers, Answers{"late no"});
    EXPECT_FALSE(service.IsAuthenticated());
}

TEST(GamesServiceOfflineTest, TheOfflineSettingMakesSignInFail) {
    EngineOptions options;
    options.settingsOverrides = R"({"gamesServiceOffline": true})";
    Engine engine(std::move(options));
    GamesService& service = GamesService::Current();
    bool answered = false;
    // Starts as true so that a false afterwards must have been written by the callback.
    bool success = true;
    service.Authenticate([&](bool ok) {
        answered = true;
        success = ok;
    });
    engine.RunFrame(0.02);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
    EXPECT_FALSE(service.IsAuthenticated());
}

TEST(GamesServiceFileTest, TheBestScoreSurvivesReopeningTheFile) {
    ScratchFolder folder("ovela-games");
    const std::filesystem::path file = folder.path() / "games.sqlite";
    {
        auto boards = SqliteGamesServiceBoards::Open(file);
        ASSERT_TRUE(boards);
        EXPECT_TRUE(boards->Report("saved", 10));
        // A score that does not beat the stored 10 is still a successful report; it just changes
        // nothing.
        EXPECT_TRUE(boards->Report("saved", 4));
    }
    {
        // The braces close the first store before the file is opened again, so the 10 has to come
        // from disk.
        auto boards = SqliteGamesServiceBoards::Open(file);
        ASSERT_TRUE(boards);
        EXPECT_EQ(boards->Boards(), (Boards{{"saved", 10}}));
        boards->Report("saved", 12);
    }
    EXPECT_EQ(SqliteGamesServiceBoards::Open(file)->Boards(), (Boards{{"saved", 12}}));
}

TEST(GamesServiceFileTest, TheBoardsLiveBesideAStoreFile) {
    ScratchFolder folder("ovela-games");
    // The first run stores 30 and the second reports 20. Still seeing 30 in the second run shows
    // that the board was read back from the file.
    for (int run = 0; run < 2; ++run) {
        EngineOptions options;
        // Just the progress file is named here; the service places games.sqlite in the same folder
        // by itself.
        options.prefs = OpenPrefsFile(folder.path() / "progress.sqlite");
        Engine engine(std::move(options));
        GamesService& service = GamesService::Current();
        service.Authenticate({});
        engine.RunFrame(0.02);
        service.ReportScore(run == 0 ? 30 : 20, "damage", {});
        engine.RunFrame(0.02);
        EXPECT_EQ(service.Boards(), (Boards{{"damage", 30}})) << "run " << run;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "games.sqlite"));
}

TEST(GamesServiceFileTest, AFileItCannotUseLeavesBoardsInMemoryAndTheFileAlone) {
    ScratchFolder folder("ovela-games");
    const std::string junk = "this is not a database, and it must stay as it is";
    const std::filesystem::path file = folder.Write("games.sqlite", junk);
    // Has to exist before the engine, which logs the unusable file while it is being built.
    LogCapture log;
    EngineOptions options;
    options.gamesServiceFile = file;
    Engine engine(std::move(options));
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    GamesService& service = GamesService::Current();
    service.Authenticate({});
    engine.RunFrame(0.02);
    service.ReportScore(7, "saved", {});
    EXPECT_EQ(service.Boards(), (Boards{{"saved", 7}}));
    // Equal text shows that the failed open neither replaced nor truncated the file.
    EXPECT_EQ(ScratchFolder::Read(file), junk);
}

}  // namespace
