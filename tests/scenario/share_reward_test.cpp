// The daily share reward on the authored map, with the game's own share
// dialog and a fixed clock: what a post pays, when the next one may, and that
// no tap order or timing pays a share twice or loses one.
#include "engine/services/social_local.h"
#include "online/fb_handler.h"
#include "online/play_date.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/social.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace authored_map;
using std::chrono::hours;
using std::chrono::minutes;

struct ShareRewardTest : AuthoredMapTest {
    void SetUp() override {
        AuthoredMapTest::SetUp();
        OpenMap();
        engine.Frames(kDoorFrames);
    }

    static Social& social() { return Social::Current(); }
    static bool Refused() { return GameObject::Find("FBMsg") != nullptr; }
    static void Click() { FBHandler::instance->OnShareClicked(); }
    // A tap on Share, and the frame that shows the dialog (or the refusal).
    void TapShare() {
        Click();
        engine.Frames(1);
    }
    // The dialog's button, and the frame that hands its answer back.
    void Answer(const char* button) {
        Tap(engine, button);
        engine.Frames(1);
    }
    void ShareAndPost() {
        TapShare();
        ASSERT_TRUE(social().shareOpen()) << "no share dialog";
        Answer("SharePostBtn");
    }
    void SetClock(SystemTime when) { engine.clock().Set(when); }
    std::string PlayDate() const { return store.GetString("PlayDate"); }
};

TEST_F(ShareRewardTest, TheDialogShowsThePostAsItGoesOut) {
    TapShare();
    ASSERT_TRUE(social().shareOpen());
    EXPECT_EQ(TextOf("ShareLinkName"), "Vuri rov Uvodav");
    EXPECT_EQ(TextOf("ShareCaption"), "Whales are being brutally hunted, Stop it!");
    EXPECT_EQ(TextOf("ShareDescription"), "Became an Anti-Whaling activist, Vuri rov Uvodav.");
    EXPECT_EQ(TextOf("ShareLink"), "https://ovela.example.org/game");
}

TEST_F(ShareRewardTest, APostPaysOnceADayCountedFromTheLastReward) {
    const int before = Balance();
    const SystemTime first = engine.clock().Now();
    ShareAndPost();
    EXPECT_EQ(Balance(), before + 200);
    EXPECT_EQ(store.GetInt("Ovela"), before + 200);
    EXPECT_EQ(PlayDate(), PlayDate::Format(engine.clock().Now()));
    const std::string rewardedAt = PlayDate();

    SetClock(first + hours(23) + minutes(59));
    TapShare();
    EXPECT_FALSE(social().shareOpen());
    EXPECT_TRUE(Refused()) << "FBMsg is not shown";
    EXPECT_EQ(Balance(), before + 200);

    SetClock(first + hours(24) + std::chrono::seconds(1));
    TapShare();
    EXPECT_TRUE(social().shareOpen());
    Answer("SharePostBtn");
    EXPECT_EQ(Balance(), before + 400);
    EXPECT_NE(PlayDate(), rewardedAt);
}

TEST_F(ShareRewardTest, ACancelChangesNothingAndTheNextTryOpensAtOnce) {
    const int before = Balance();
    TapShare();
    Answer("ShareCancelBtn");
    EXPECT_EQ(Balance(), before);
    EXPECT_FALSE(store.HasKey("PlayDate"));
    TapShare();
    EXPECT_TRUE(social().shareOpen()) << "a cancelled share held the next one back";
}

// Taps that pile up while a share is open, or after Post before its answer
// has come back, ask for nothing more.
TEST_F(ShareRewardTest, RepeatedTapsPayOneShare) {
    const int before = Balance();
    Click();
    Click();
    engine.Frames(1);
    Tap(engine, "SharePostBtn");
    Click();  // the answer is on its way
    engine.Frames(2);
    EXPECT_EQ(Balance(), before + 200);
    EXPECT_FALSE(social().shareOpen());
    auto* service = engine.engine().GetSystem<LocalSocialService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->postedLinks().size(), 1u);
}

TEST_F(ShareRewardTest, AClockSetBackRefusesUntilADayPastTheLastReward) {
    const SystemTime rewarded = engine.clock().Now();
    ShareAndPost();
    const int after = Balance();
    for (const auto offset : {-hours(48), -hours(1), hours(23)}) {
        SetClock(rewarded + offset);
        TapShare();
        EXPECT_FALSE(social().shareOpen()) << offset.count() << " h";
    }
    SetClock(rewarded + hours(24) + std::chrono::seconds(1));
    TapShare();
    EXPECT_TRUE(social().shareOpen());
    EXPECT_EQ(Balance(), after);
}

// Nothing to hold the player to: the share is allowed, and its reward writes
// a date that reads back.
TEST_F(ShareRewardTest, AnUnreadablePlayDateAllowsAShareAndIsOverwritten) {
    for (const char* stored : {"yesterday", "", "2026-02-30T10:00:00+00:00", "03/01/2026 12:00:00",
                               "2026-03-01T12:00:00+0100"}) {
        store.SetString("PlayDate", stored);
        const int before = Balance();
        LogCapture log;
        ShareAndPost();
        EXPECT_EQ(Balance(), before + 200) << stored;
        EXPECT_TRUE(PlayDate::Parse(PlayDate()).has_value()) << stored;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "which is not a date")) << stored;
    }
}

// The answer comes on the frame after Post; by then the map may be gone.
TEST_F(ShareRewardTest, AnAnswerAfterTheMapIsGoneIsStillPaid) {
    for (const char* next : {"Splash", "ManagmentPanel"}) {
        // Rewardable: the last reward, if any, is two days old.
        if (store.HasKey("PlayDate")) {
            store.SetString("PlayDate", PlayDate::Format(engine.clock().Now() - hours(48)));
        }
        const int stored = store.GetInt("Ovela");
        TapShare();
        ASSERT_TRUE(social().shareOpen()) << next;
        Tap(engine, "SharePostBtn");
        ASSERT_TRUE(engine.LoadScene(next));
        engine.Frames(1);
        EXPECT_EQ(store.GetInt("Ovela"), stored + 200) << next;
        EXPECT_EQ(PlayDate(), PlayDate::Format(engine.clock().Now())) << next;
        if (MngmntGameHandler::instance) {
            EXPECT_EQ(Balance(), stored + 200) << "the live map missed the reward";
        }
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames(kDoorFrames);
    }
}

// Leaving with the dialog open cancels the share: no reward, nothing left open.
TEST_F(ShareRewardTest, LeavingWithTheDialogOpenCancelsTheShare) {
    const int stored = store.GetInt("Ovela");
    TapShare();
    ASSERT_TRUE(social().shareOpen());
    ASSERT_TRUE(engine.LoadScene("Splash"));
    engine.Frames(2);
    EXPECT_FALSE(social().shareOpen());
    EXPECT_EQ(store.GetInt("Ovela"), stored);
    EXPECT_FALSE(store.HasKey("PlayDate"));
}

}  // namespace
