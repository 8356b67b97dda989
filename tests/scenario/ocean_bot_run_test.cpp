// Every ocean played to the end by the scripted player on the upgrades its
// balance assumes: the mission is decided within a bounded time, and once:
// frames played past the decision change neither the result nor the progress.
#include "app/assumed_upgrades.h"
#include "app/sea_bot.h"
#include "app/sim_session.h"
#include "mission/result_screen.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr long long kFifteenMinutes = 15 * 60 * 50;  // frames of 0.02 s

TEST(OceanBotRunTest, EveryOceanIsDecidedOnceWithinFifteenMinutes) {
    for (const char* scene : {"Ocean 1", "Ocean 2", "Ocean 3", "Ocean 4", "Ocean 5"}) {
        SCOPED_TRACE(scene);
        SimSession::Setup setup;
        setup.scene = scene;
        setup.frameSeconds = 0.02;
        setup.seed = 3;
        setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
        auto prefs = MakeMemoryPrefs();
        prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
        WriteAssumedUpgrades(*prefs, scene);
        SimSession session(setup, std::move(prefs));
        ASSERT_TRUE(session.Start());
        const BotRun run = PlayWithBot(session, kFifteenMinutes, setup.seed);
        ASSERT_TRUE(run.decided);
        const ResultScreen* results = ResultScreen::instance.get();
        ASSERT_NE(results, nullptr);
        const std::string result = results->RsltStrng;
        const int lost = results->NumWhalesLost;
        const int progress = session.engine().prefs().GetInt(StoreKeys::Progress, 0);
        session.RunFrames(500);
        EXPECT_EQ(results->RsltStrng, result);
        EXPECT_EQ(session.engine().prefs().GetInt(StoreKeys::Progress, 0), progress);
        EXPECT_GE(results->NumWhalesLost, lost);
    }
}

}  // namespace
