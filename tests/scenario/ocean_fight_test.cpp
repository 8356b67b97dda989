// "Ocean 1" played headless through the runner, as a player meets it: the
// bought ship sails for the patrol and comes under its fire, with nothing
// missing from the scene on the way.
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "content/sea/ocean_validator.h"
#include "content/sea/vessel_templates.h"
#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct SeaRun {
    explicit SeaRun(int gunLevel) {
        SimSession::Setup setup;
        setup.scene = "Ocean 1";
        setup.frameSeconds = 0.02;
        setup.seed = 1;
        auto prefs = MakeMemoryPrefs();
        for (const char* gun : StoreKeys::Guns) prefs->SetInt(gun, gunLevel);
        prefs->SetInt(StoreKeys::Missile, 3);
        session = std::make_unique<SimSession>(setup, std::move(prefs));
    }
    void Play(const char* script) {
        std::string error;
        const auto steps = ParseSimScript(script, error);
        ASSERT_TRUE(steps) << error;
        for (const SimStep& step : *steps) ASSERT_TRUE(session->Apply(step, error)) << error;
    }
    static Health* Of(const char* name) {
        GameObject* vessel = GameObject::Find(name);
        return vessel ? vessel->GetComponent<Health>() : nullptr;
    }
    std::unique_ptr<SimSession> session;
};

// Full ahead to the north, then the aim stick ahead and to the right where the
// patrol comes by, and a missile once it is in the circle.
constexpr const char* kFight =
    "axis Vertical 1; wait 5; axis Vertical 0; axis AimX 1; axis AimY 1; press Missile; wait 40";

TEST(OceanFightTest, TheBoughtShipSailsAtThePatrolAndComesUnderFire) {
    LogCapture log;
    SeaRun run(3);
    ASSERT_TRUE(run.session->Start());
    run.Play("wait 0.1");
    EXPECT_TRUE(FindMissingOceanWiring().empty());
    for (const char* vessel : {VesselNames::PlayerShip, VesselNames::Destroyer, VesselNames::Escort,
                               VesselNames::Helicopter}) {
        EXPECT_NE(SeaRun::Of(vessel), nullptr) << vessel << " is placed";
    }
    run.Play(kFight);
    // The whalers' template comes with the whalers; until then the spawner
    // says once that it has none, and that is the only gap.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.entries().front().text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"WhalerSpawner\" has no EnemyObj"));
    Health* player = SeaRun::Of(VesselNames::PlayerShip);
    ASSERT_NE(player, nullptr);
    EXPECT_LT(player->currHealth, player->maxHealth) << "the patrol's guns reach the ship";
}

}  // namespace
