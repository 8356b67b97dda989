// The boards screen the game draws for the games service.
#include "management_ui/leaderboard_screen.h"

#include "platform/game_object.h"
#include "platform/games_service.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

void BuildBoards() {
    GameObject& holder = GameObject::Create("LeaderboardScreen");
    auto& screen = holder.AddComponent<LeaderboardScreen>();
    GameObject& panel = GameObject::Create("Panel");
    // The screen component sits on the holder and the panel hangs below it, so the panel can be
    // switched off while the screen stays active and goes on listening.
    panel.transform().SetParent(&holder.transform(), false);
    for (const char* board : {"saved", "lost"}) {
        GameObject& row = GameObject::Create(board);
        row.transform().SetParent(&panel.transform(), false);
        // The board's id in the row decides which score its text shows.
        screen.rows.push_back({board, row.AddComponent<Text>()});
    }
    panel.SetActive(false);
    screen.panel = panel;
}

struct LeaderboardScreenTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(engine.LoadScene("Boards"));
        // The answer arrives over the following frames, not within this call, so the result is
        // checked after they have run.
        GamesService::Current().Authenticate([](bool) {});
        engine.Frames(2);
        ASSERT_TRUE(GamesService::Current().IsAuthenticated());
        screen = GameObject::Find("LeaderboardScreen")->GetComponent<LeaderboardScreen>();
    }
    TestEngine engine{{{"Boards", &BuildBoards}, {"Empty", nullptr}}};
    LeaderboardScreen* screen = nullptr;
};

TEST_F(LeaderboardScreenTest, ShowingTheBoardsListsEachBestScore) {
    // 12, 30 and 7 in this order tell the best score apart from the first, the last and the sum.
    GamesService::Current().ReportScore(12, "saved", [](bool) {});
    GamesService::Current().ReportScore(30, "saved", [](bool) {});
    GamesService::Current().ReportScore(7, "saved", [](bool) {});
    // Reports are also answered later; the boards must not be opened before the scores have
    // arrived.
    engine.Frames(2);
    GamesService::Current().ShowLeaderboardUI();
    ASSERT_TRUE(screen->panel->activeSelf());
    EXPECT_EQ(screen->rows[0].bestTxt->text, "30");
    EXPECT_EQ(screen->rows[1].bestTxt->text, "0") << "nobody reported to it yet";

    screen->Hide();
    EXPECT_FALSE(screen->panel->activeSelf());
}

TEST_F(LeaderboardScreenTest, AScreenThatIsGoneStopsListening) {
    const int before = GamesService::Current().onShowBoards.listenerCount();
    // This scene has no builder, so loading it just removes the old objects, and the screen drops
    // its listener on the way out.
    engine.LoadScene("Empty");
    EXPECT_EQ(GamesService::Current().onShowBoards.listenerCount(), before - 1);
    // A listener left behind would be called here on a destroyed screen.
    GamesService::Current().ShowLeaderboardUI();
}

}  // namespace
