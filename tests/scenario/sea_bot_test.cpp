// The headless runner's scripted player on the authored "Ocean 1": it makes
// for the whaler, aims at what is in reach, and a mission it plays ends the
// moment it is decided.
#include "app/sea_bot.h"

#include "app/sim_session.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_targeter.h"
#include "mission/whaler_ai.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

Vector2 Toward(Vector3 from, Vector3 to) {
    const float d = Flat(from, to);
    return {(to.x - from.x) / d, (to.z - from.z) / d};
}

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Brinora::WhalerAI* FirstWhaler() {
    std::vector<Brinora::WhalerAI*> whalers;
    GameObject::FindObjectsOfType(whalers);
    return whalers.empty() ? nullptr : whalers.front();
}

// The first whaler comes in far from the start: the bot makes for it with
// its guns silent, closes in, and once the whaler is in reach the aim stick
// points at it, off by no more than a person's few degrees.
TEST_F(SeaBotTest, MakesForTheWhalerAndAimsAtItOnceInReach) {
    const Brinora::WhalerAI* whaler = FirstWhaler();
    ASSERT_NE(whaler, nullptr);
    SeaBot bot(7);
    const SeaBot::Choice far = bot.Think();
    EXPECT_EQ(far.steeringFor, "whaler");
    EXPECT_GT(Dot(far.steer, Toward(Ship(), whaler->transform().position())), 0.9f);
    EXPECT_EQ(far.aim.x, 0.0f) << "nothing in reach: the guns hold fire";
    EXPECT_EQ(far.aim.y, 0.0f);

    const float before = Flat(Ship(), whaler->transform().position());
    for (int frame = 0; frame < 500; ++frame) {
        bot.Act();
        session->RunFrames(1);
    }
    EXPECT_LT(Flat(Ship(), whaler->transform().position()), before - 50.0f);

    const Vector3 east = Ship() + Vector3{30.0f, 0.0f, 0.0f};
    FirstWhaler()->transform().SetPosition(east);
    const SeaBot::Choice near = bot.Think();
    EXPECT_GT(Dot(near.aim, {1.0f, 0.0f}), std::cos(6.0f * 3.14159f / 180.0f));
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

// On a player's first mission the controls tutorial holds the sea still;
// the bot reads it through, tapping each step's button, and then plays.
TEST(SeaBotFirstMissionTest, ItTapsThroughTheControlsTutorialAndPlaysTheMissionToItsEnd) {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = 0.02;
    SimSession session(setup, MakeMemoryPrefs());
    ASSERT_TRUE(session.Start());
    session.RunFrames(2);
    ASSERT_NE(GameObject::Find("GameplayTutorialStep1"), nullptr) << "the tutorial is up";
    const BotRun run = PlayWithBot(session, 20 * 60 * 50, 3);
    EXPECT_EQ(session.engine().prefs().FindInt(StoreKeys::GameplayTutorialDone), 1);
    EXPECT_TRUE(run.decided) << BotReportJson(run);
    EXPECT_GT(run.seconds, 10.0) << BotReportJson(run);
}
