// The out-of-area warning and the balance bar: what they show for their
// scene's mission area and company, and that each goes without them.
#include "hud/balance_bar.h"
#include "hud/mission_area_view.h"
#include "hud/return_arrow.h"
#include "management/company.h"
#include "mission/game_manager.h"
#include "mission/mission_area.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Rounding up keeps a 1 on screen until the counter really runs out: 0.3 still reads 1, while a
// whole 4.0 stays 4. From zero downwards the result stays 0.
TEST(OutOfAreaCountdown, ShowsTheWholeSecondsLeftRoundedUpAndNeverBelowZero) {
    const struct {
        float secondsLeft;
        int shown;
    } cases[] = {{10.0f, 10}, {4.2f, 5}, {4.0f, 4}, {0.3f, 1}, {0.0f, 0}, {-0.5f, 0}, {-7.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameView::MissionAreaView::ShownSeconds(c.secondsLeft), c.shown) << c.secondsLeft;
    }
}

// Zero degrees is straight up, so a way back to the left gives 90 and one to the right -90. Only
// the direction counts, not the length: (0, -5) gives 180.
TEST(ReturnArrowTurn, AnArrowDrawnUpTurnsToTheWayBackOnScreen) {
    const struct {
        Vector2 way;
        float degrees;  // counter-clockwise
    } cases[] = {{{0.0f, 1.0f}, 0.0f},   {{-1.0f, 0.0f}, 90.0f}, {{0.0f, -5.0f}, 180.0f},
                 {{3.0f, 0.0f}, -90.0f}, {{1.0f, 1.0f}, -45.0f}, {{-1.0f, -1.0f}, 45.0f + 90.0f}};
    for (const auto& c : cases) {
        const float turn = GameView::ReturnArrow::DegreesToward(c.way);
        // The same direction whichever whole turns it differs by.
        EXPECT_NEAR(std::remainder(turn - c.degrees, 360.0f), 0.0f, 1e-3f)
            << c.way.x << ", " << c.way.y << ": " << turn;
    }
}

// The warning wired by hand: an area, its view, and a panel with the text as a child. The view's
// references are assigned before the constructor runs its one frame, so they are in place when the
// view starts.
class OutOfAreaWarning : public ::testing::Test {
protected:
    OutOfAreaWarning() {
        area = &GameObject::Create("MissionArea").AddComponent<MissionArea>();
        GameObject& hud = GameObject::Create("AreaView");
        view = &hud.AddComponent<GameView::MissionAreaView>();
        panel = &GameObject::Create("ReturnMsg");
        seconds = &GameObject::Create("TimeLeft").AddComponent<Text>();
        seconds->gameObject().transform().SetParent(&panel->transform(), false);
        view->returnMsg = *panel;
        view->timeLeft = *seconds;
        engine.Frames(1);
    }
    // The area's counter at `secondsLeft`, then a frame.
    void FrameAt(float secondsLeft) {
        area->timeCntr = secondsLeft;
        engine.Frames(1);
        area->timeCntr = secondsLeft;  // the area's own step may have moved it
        engine.Frames(1);
    }

    // Built before the constructor's body runs, so the objects created there have an engine to
    // live in. The pointers below only refer to those objects.
    TestEngine engine;
    MissionArea* area = nullptr;
    GameView::MissionAreaView* view = nullptr;
    GameObject* panel = nullptr;
    Text* seconds = nullptr;
};

TEST_F(OutOfAreaWarning, ShownWhileOutsideCountingDownAndHiddenOnReturn) {
    EXPECT_FALSE(panel->activeSelf());
    area->playerLeftArea.Raise();
    EXPECT_TRUE(panel->activeSelf());
    // Only the first element names std::pair; it fixes the type the other two brace lists convert
    // to. The values lie between whole seconds, so a small step of the counter before the view
    // reads it leaves the text unchanged.
    for (const auto& [left, text] : {std::pair{4.2f, "5"}, {0.3f, "1"}, {-2.5f, "0"}}) {
        FrameAt(left);
        EXPECT_EQ(seconds->text, text) << left;
    }
    area->playerEnteredArea.Raise();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(view->outOfArea);
}

TEST(OutOfAreaWarningAtStart, AShipAlreadyOutsideWhenTheViewStartsIsWarnedAtOnce) {
    TestEngine engine;
    auto& area = GameObject::Create("MissionArea").AddComponent<MissionArea>();
    engine.Frames(1);
    area.playerOutside = true;  // the area found the ship outside as it started
    // The event goes out before the view is created, so no listener of the view is there for it.
    // The view has to pick up the area's state when it starts.
    area.playerLeftArea.Raise();
    auto& view = GameObject::Create("AreaView").AddComponent<GameView::MissionAreaView>();
    GameObject& panel = GameObject::Create("ReturnMsg");
    view.returnMsg = panel;
    view.timeLeft = GameObject::Create("TimeLeft").AddComponent<Text>();
    engine.Frames(1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(view.outOfArea);
}

TEST_F(OutOfAreaWarning, ADecidedMissionPutsTheWarningAwayForGood) {
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    engine.Frames(1);
    area->playerLeftArea.Raise();
    FrameAt(3.0f);
    // The panel must be up first, or the check after FailMission would pass without anything
    // having been hidden.
    ASSERT_TRUE(panel->activeSelf());
    LogCapture quiet;  // a bare manager may miss its result screen
    manager.FailMission(MissionRule::OutOfArea);
    engine.Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    area->playerLeftArea.Raise();
    EXPECT_FALSE(panel->activeSelf()) << "a decided mission warns no more";
}

TEST(BalanceBarTest, TheBarHoldsTheCompanysBalanceThroughEveryChange) {
    TestEngine engine;
    auto& company = GameObject::Create("ZOV").AddComponent<Company>();
    GameObject& meter = GameObject::Create("RivalBar");
    auto& slider = meter.AddComponent<Slider>();
    slider.SetMaxValue(80000.0f);
    auto& bar = meter.AddComponent<Brinora::BalanceBar>();
    bar.bar = slider;
    bar.company = company;
    // A value the company does not have, so that 0 after the first frame shows the bar wrote the
    // slider itself.
    slider.SetValue(500.0f);
    engine.Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f) << "read once at set-up";
    // No frame runs after either change, so the bar has to follow the company at once. Losing 5000
    // from 2000 would leave -3000, which is shown as 0.
    company.TakeProfit(2000);
    EXPECT_FLOAT_EQ(slider.value(), 2000.0f);
    company.TakeLoss(5000);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f) << "a debt reads as an empty bar";
}

TEST(BalanceBarTest, WithoutItsCompanyItSaysSoOnce) {
    TestEngine engine;
    LogCapture log;
    GameObject& meter = GameObject::Create("RivalBar");
    // The right side of an assignment is evaluated first, so the Slider is added before the bar.
    meter.AddComponent<Brinora::BalanceBar>().bar = meter.AddComponent<Slider>();
    // Three frames, so that an error repeated on every frame would be counted more than once.
    engine.Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "company"));
}

}  // namespace
