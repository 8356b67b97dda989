/*
 * Drives the leaderboard manager against the games service of a test engine: signing in, posting
 * scores, opening the boards screen and signing out. Requests are answered only as the engine runs
 * frames, so tests call the manager, step the engine and then read the service's boards or the
 * captured log. The manager is a singleton shared by all engines, while the stored totals and
 * boards are reached through the current one. Posts count only after a completed sign-in.
 */
#include "online/lb_manager.h"

#include "engine/core/engine.h"
#include "online/gpgs_ids.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "progress/global_functions.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace {

struct LBManagerTest : ::testing::Test {
    // The best score the running engine's service holds for `board`, if any.
    static std::optional<std::int64_t> Best(const std::string& board) {
        for (const GamesService::BoardScore& score : GamesService::Current().Boards()) {
            if (score.board == board) return score.best;
        }
        // An empty result tells a board that was never posted to from one whose best score is 0.
        return std::nullopt;
    }

    // A fatal assertion here returns from this helper only, so the calling test still goes on
    // after a failed sign-in.
    void SignIn() {
        lb.Authenticate();
        engine.Frames(2);
        ASSERT_TRUE(lb.Authenticated());
    }

    TestEngine engine;
    // Lives for the whole test run, across every engine.
    LBManager& lb = LBManager::Instance();
};

TEST_F(LBManagerTest, SigningInAnswersOnALaterFrameAndRepeatedCallsAreIgnored) {
    LogCapture log;
    lb.Authenticate();
    EXPECT_TRUE(lb.Authenticating());
    EXPECT_FALSE(lb.Authenticated());
    lb.Authenticate();
    // Exactly one warning shows that the first call was accepted silently and only the second was
    // refused.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring repeated call to Authenticate()."));

    engine.Frames(2);
    EXPECT_TRUE(lb.Authenticated());
    EXPECT_FALSE(lb.Authenticating());
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Login successful!"));

    // The same warning is expected again, so the earlier one has to be cleared or the next check
    // would pass on it.
    log.Clear();
    lb.Authenticate();  // signed in already
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring repeated call to Authenticate()."));
    EXPECT_FALSE(lb.Authenticating());
}

// Each post reports the stored running total, never the last increment, so what
// was earned while signed out reaches the board with the first signed-in post.
TEST_F(LBManagerTest, PostsReportTheStoredRunningTotalToTheirOwnBoard) {
    const struct {
        const char* post;
        void (LBManager::*call)();
        void (*earn)(int);
        std::string board;
    } cases[] = {
        {"saved", &LBManager::PostScoreToWhalesSaved, &GlobalFunctions::AddWhalesSaved,
         GPGSIds::leaderboard_whales_saved()},
        {"lost", &LBManager::PostScoreToWhalesLost, &GlobalFunctions::AddWhalesLost,
         GPGSIds::leaderboard_whales_lost()},
        {"damage", &LBManager::PostScoreToZORODamaged, &GlobalFunctions::AddZORODamage,
         GPGSIds::leaderboard_damage_done_to_zoro()},
    };
    for (const auto& c : cases) {
        // Three are earned and refused while signed out, four more after signing in. The single
        // accepted post must then carry 3 + 4 = 7, not 4.
        c.earn(3);
        LogCapture log;
        (lb.*c.call)();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not reporting score, auth not")) << c.post;
    }
    EXPECT_TRUE(GamesService::Current().Boards().empty()) << "nothing reported while signed out";

    SignIn();
    for (const auto& c : cases) {
        c.earn(4);
        (lb.*c.call)();
    }
    engine.Frames(2);
    for (const auto& c : cases) EXPECT_EQ(Best(c.board), 7) << c.post;
    // Three boards in all: no post may spill onto a fourth, such as the ban board.
    EXPECT_EQ(GamesService::Current().Boards().size(), 3u);
}

TEST_F(LBManagerTest, TheBanBoardGetsTheStoredBanScorePerTime) {
    // Two different values under two keys show which one is posted: 42 must arrive, not the total
    // of 900.
    engine.prefs().SetInt("ZOROBanTimeScore", 42);
    engine.prefs().SetInt("TotalZOROBanScore", 900);
    SignIn();
    lb.PostScoreToZOROBanned();
    engine.Frames();
    EXPECT_EQ(Best(GPGSIds::leaderboard_zoro_banned()), 42);
}

TEST_F(LBManagerTest, ReportAllProgressPostsDamageLostAndSaved) {
    GlobalFunctions::AddZORODamage(10);
    GlobalFunctions::AddWhalesLost(2);
    GlobalFunctions::AddWhalesSaved(5);
    // A ban score is stored on purpose, so the empty ban board at the end proves that the report
    // leaves it out, not that there was nothing to send.
    engine.prefs().SetInt("ZOROBanTimeScore", 9);
    SignIn();
    lb.ReportAllProgress();
    engine.Frames();
    EXPECT_EQ(Best(GPGSIds::leaderboard_damage_done_to_zoro()), 10);
    EXPECT_EQ(Best(GPGSIds::leaderboard_whales_lost()), 2);
    EXPECT_EQ(Best(GPGSIds::leaderboard_whales_saved()), 5);
    EXPECT_FALSE(Best(GPGSIds::leaderboard_zoro_banned()));
}

TEST_F(LBManagerTest, TheBoardsScreenOpensOnlyWhenSignedIn) {
    int shown = 0;
    // The service's event stands in for the visible screen, and the counter shows how often it was
    // opened. It rises within the call, with no frame in between.
    GamesService::Current().onShowBoards.AddListener([&shown] { ++shown; });
    {
        LogCapture log;
        lb.ShowLeaderboardUI();
        EXPECT_TRUE(log.entries().empty());
    }
    EXPECT_EQ(shown, 0);
    SignIn();
    lb.ShowLeaderboardUI();
    EXPECT_EQ(shown, 1);

    lb.SignOut();
    EXPECT_FALSE(lb.Authenticated());
    lb.ShowLeaderboardUI();
    EXPECT_EQ(shown, 1);
}

TEST_F(LBManagerTest, TheFourBoardsHaveDistinctIssuedIdentifiers) {
    const std::string ids[] = {
        GPGSIds::leaderboard_whales_saved(), GPGSIds::leaderboard_whales_lost(),
        GPGSIds::leaderboard_damage_done_to_zoro(), GPGSIds::leaderboard_zoro_banned()};
    for (const std::string& id : ids) EXPECT_EQ(id.size(), 18u) << id;
    for (int i = 0; i < 4; ++i) {
        // Starting j at i + 1 compares each pair once and no identifier with itself.
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(ids[i], ids[j]);
    }
}

// A sign-in still waiting when its engine goes (the game closed, a test ended)
// is abandoned: the next engine may sign in again at once.
TEST_F(LBManagerTest, ASignInLeftUnansweredByAClosedEngineDoesNotBlockTheNext) {
    lb.Authenticate();
    ASSERT_TRUE(lb.Authenticating());
    // The restart comes before any frame has run, so the sign-in is still unanswered when its
    // engine goes.
    engine.Restart();
    EXPECT_FALSE(lb.Authenticating());
    LogCapture log;
    SignIn();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Ignoring repeated call"));
}

// The service's offline mode makes every sign-in fail, as a player without a
// connection meets it.
TEST(LBManagerOffline, AFailedSignInWarnsAndCanBeAskedForAgain) {
    // This test builds its own engine rather than using the fixture, because the offline setting
    // has to be in the options at construction.
    EngineOptions options;
    options.settingsOverrides = R"({"gamesServiceOffline": true})";
    Engine engine(std::move(options));
    LBManager& lb = LBManager::Instance();
    LogCapture log;
    lb.Authenticate();
    engine.RunFrame(0.02);
    engine.RunFrame(0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to sign in with Google Play Games."));
    EXPECT_FALSE(lb.Authenticated());
    EXPECT_FALSE(lb.Authenticating());

    // Cleared so that the following checks see only what the second attempt logs.
    log.Clear();
    lb.Authenticate();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Ignoring repeated call"));
    // The second attempt is still unanswered here, and a pending sign-in must not let a score
    // through.
    lb.PostScoreToWhalesSaved();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not reporting score, auth not"));
}

}  // namespace
