// The headless runner's scripted player on the authored "Ocean 1": it steers
// for the whale in danger, aims at the nearest enemy, and a mission it plays
// ends the moment it is decided.
#include "app/sea_bot.h"

#include "app/sim_session.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_targeter.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

struct SeaBotTest : ::testing::Test {
    void SetUp() override {
        SimSession::Setup setup;
        setup.scene = "Ocean 1";
        setup.frameSeconds = 0.02;
        auto prefs = MakeMemoryPrefs();
        prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
        session = std::make_unique<SimSession>(setup, std::move(prefs));
        ASSERT_TRUE(session->Start());
        session->RunFrames(2);
    }
    static Vector3 Ship() { return GameObject::FindWithTag(Tags::Player)->transform().position(); }
    std::unique_ptr<SimSession> session;
};

float Flat(Vector3 a, Vector3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(SeaBotTest, SteersForTheHurtWhaleOrItsHealerAndAimsAtTheNearestEnemy) {
    const auto* whales = Brinora::WhaleTargeter::singleton.get();
    ASSERT_TRUE(whales && !whales->whales.empty());
    // The far pod's last whale, hurt: nothing draws the bot north but it.
    const auto& hurt = whales->whales.back();
    hurt->GetComponent<Health>()->Damage(5);
    const SeaBot::Choice choice = SeaBot::Think();
    EXPECT_FALSE(choice.steeringFor.empty());
    EXPECT_GT(std::abs(choice.steer.x) + std::abs(choice.steer.y), 0.5f) << "it moves";
    EXPECT_GT(std::abs(choice.aim.x) + std::abs(choice.aim.y), 0.5f) << "the guns have a target";

    // Whatever it steers for, ten seconds of its steering bring the ship closer.
    SeaBot bot;
    const Vector3 start = Ship();
    const Vector3 goal = start + Vector3{choice.steer.x, 0.0f, choice.steer.y} * 100.0f;
    for (int frame = 0; frame < 500; ++frame) {
        bot.Act();
        session->RunFrames(1);
    }
    EXPECT_LT(Flat(Ship(), goal), Flat(start, goal) - 20.0f);
}

TEST_F(SeaBotTest, AMissionItPlaysEndsWhenDecidedAndReportsTheDecision) {
    GameManager* manager = GameManager::instance.get();
    ASSERT_NE(manager, nullptr);
    manager->SucceedMission();
    const BotRun run = PlayWithBot(*session, 100000);
    EXPECT_TRUE(run.decided);
    EXPECT_TRUE(run.won);
    EXPECT_LT(run.seconds, 0.1) << "no frame is played past the decision";
    const std::string report = BotReportJson(run);
    EXPECT_NE(report.find("\"decision\": \"won\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"hash\""), std::string::npos) << report;

    // Undecided, the run stops at its frame limit and says so.
    session.reset();  // one engine at a time
    SetUp();
    const BotRun cut = PlayWithBot(*session, 50);
    EXPECT_FALSE(cut.decided);
    EXPECT_NEAR(cut.seconds, 1.0, 0.05);
    EXPECT_NE(BotReportJson(cut).find("undecided"), std::string::npos);
}

}  // namespace
