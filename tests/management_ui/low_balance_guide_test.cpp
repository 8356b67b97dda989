// Free coins for a player who has run out of money.
#include "management_ui/low_balance_guide.h"

#include "platform/prefs.h"
#include "progress/global_functions.h"
#include "tests/management_ui/view_scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace view_scene;

// In seconds: 14400.
constexpr int kInterval = 4 * 3600;

struct LowBalanceGuideTest : ::testing::Test {
    void SetUp() override {
        // The config is shared by all tests using this scene, so it is reset first. The builder
        // reads it, which means changes must come before LoadMap(). A balance of 0 makes the map
        // open the message by itself.
        config = {};
        config.withGuide = true;
        config.startingBalance = 0;
        config.freeCoinsInterval = kInterval;
    }
    void LoadMap() {
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames(1);
    }
    static int Balance() { return MngmntGameHandler::instance->Ovela->bankBalance(); }
    static GameView::LowBalanceGuide& Guide() {
        return *Menu().LowBalMsg->GetComponent<GameView::LowBalanceGuide>();
    }
    static const std::string& Label() { return Guide().remainingTimeTxt->text; }
    // Shows the message and lets its countdown start.
    void OpenMessage() {
        // The message appears only after the doors have shut, hence the wait.
        Menu().ShowLowBal();
        engine.Frames(kDoorFrames);
        ASSERT_TRUE(Shown(Menu().LowBalMsg));
    }

    TestEngine engine{Build()};
    Prefs& store = engine.prefs();
};

TEST_F(LowBalanceGuideTest, TheFirstGrantOnAFreshStoreComesAtOnceAndClosesTheMessage) {
    LoadMap();
    // Stops at the moment the doors are shut: the message is visible but the guide has not yet had
    // a frame, so no coins have been given.
    engine.Frames(kShutFrames);
    ASSERT_TRUE(Shown(Menu().LowBalMsg));
    engine.Frames(1);  // the countdown's first frame
    EXPECT_EQ(Balance(), 1000);
    // The grant stores its time under this key; while it was missing, the grant counted as due.
    EXPECT_TRUE(store.HasKey("FreeCoins"));
    EXPECT_NEAR(Guide().RemainingTime, kInterval, 1.0f);
    engine.Frames(kDoorFrames);
    EXPECT_FALSE(Shown(Menu().LowBalMsg));
    EXPECT_EQ(Balance(), 1000) << "one grant only";
}

TEST_F(LowBalanceGuideTest, TheNextGrantComesAnIntervalAfterTheLast) {
    LoadMap();
    engine.Frames(kDoorFrames);
    ASSERT_EQ(Balance(), 1000);
    // Back to 0, so that the reloaded map opens the message again.
    MngmntGameHandler::instance->Ovela->TakeLoss(1000);

    // Back five seconds before the interval is over: the countdown shows, no grant yet.
    engine.AdvanceWallClock(kInterval - 5.0);
    // The reload makes a new guide, which has to work out the remaining time from the stored
    // grant.
    engine.LoadScene("ManagmentPanel");
    engine.Frames(kDoorFrames);
    ASSERT_TRUE(Shown(Menu().LowBalMsg));
    EXPECT_EQ(Balance(), 0);
    // The door frames have used up part of the five seconds, so the value lies below 5 but well
    // above 0.
    EXPECT_GT(Guide().RemainingTime, 3.0f);
    EXPECT_LT(Guide().RemainingTime, 5.0f);

    engine.Frames(250);  // the last five seconds
    EXPECT_EQ(Balance(), 1000);
}

TEST_F(LowBalanceGuideTest, TheCountdownShowsHoursMinutesAndSeconds) {
    config.startingBalance = 100;  // opened by hand, not by the map
    LoadMap();
    // Stamped now, so that opening the message does not bring a grant that would overwrite the
    // time set below.
    GlobalFunctions::SetLastTime("FreeCoins");
    OpenMessage();
    // 3725 s is 1 h, 2 min and 5 s; the extra half second keeps the label steady when the frame
    // takes its share.
    Guide().RemainingTime = 3725.5f;
    engine.Frames(1);
    EXPECT_EQ(Label(), "1:2:5");
}

TEST_F(LowBalanceGuideTest, TheLabelKeepsItsTextInTheFrameOfAGrant) {
    config.startingBalance = 100;
    LoadMap();
    GlobalFunctions::SetLastTime("FreeCoins");
    OpenMessage();
    // Less than one frame of 0.02 s: the first frame ends the countdown, the second gives the
    // coins without touching the label, and the third shows the new interval, 14400 s less a
    // moment, as 3:59:59.
    Guide().RemainingTime = 0.01f;
    engine.Frames(1);
    EXPECT_EQ(Label(), "0:0:0");
    engine.Frames(1);  // the grant
    EXPECT_EQ(Balance(), 1100);
    EXPECT_EQ(Label(), "0:0:0");
    engine.Frames(1);
    EXPECT_EQ(Label(), "3:59:59");
}

TEST_F(LowBalanceGuideTest, TheCountdownWaitsWhileTheMessageIsHidden) {
    config.startingBalance = 100;
    LoadMap();
    GlobalFunctions::SetLastTime("FreeCoins");
    OpenMessage();
    const float shown = Guide().RemainingTime;
    Menu().HideBanned();
    engine.Frames(kDoorFrames);
    ASSERT_FALSE(Shown(Menu().LowBalMsg));
    // Read after the doors have finished, as the countdown still runs until the message is hidden.
    const float hidden = Guide().RemainingTime;
    engine.Frames(200);
    // Exact equality is right for a float here, because a hidden guide does not write the value at
    // all.
    EXPECT_EQ(Guide().RemainingTime, hidden);
    EXPECT_LT(hidden, shown);
}

struct FormatCase {
    float seconds;
    const char* shown;
};

TEST(LowBalanceGuideFormat, NoLeadingZerosAndTheHoursWrapAtADay) {
    // Fractions are dropped, not rounded, so 3725.9 still shows 5 seconds. Past a day the hours
    // start again: 86461 - 86400 = 61 s gives 0:1:1, and 90000 - 86400 = 3600 s gives 1:0:0.
    // Negative time shows as zero.
    const FormatCase cases[] = {
        {3725.0f, "1:2:5"},     {3725.9f, "1:2:5"},  {0.0f, "0:0:0"},     {59.99f, "0:0:59"},
        {86399.0f, "23:59:59"}, {86461.0f, "0:1:1"}, {90000.0f, "1:0:0"}, {-3.0f, "0:0:0"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(GameView::LowBalanceGuide::FormatRemaining(c.seconds), c.shown) << c.seconds;
    }
}

}  // namespace
