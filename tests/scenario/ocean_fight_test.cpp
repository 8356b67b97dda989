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
#include "platform/transform.h"
#include "progress/store_keys.h"
#include "ship/machine_gun.h"
#include "ship/player_gun_controller.h"
#include "ship/rotating_turret.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct SeaRun {
    explicit SeaRun(int gunLevel) {
        SimSession::Setup setup;
        setup.scene = "Ocean 1";
        setup.frameSeconds = 0.02;
        setup.seed = 1;
        auto prefs = MakeMemoryPrefs();
        // A save that has been to the map: the first-run seeding leaves it be.
        prefs->SetInt(StoreKeys::Gems, 0);
        for (const char* gun : StoreKeys::Guns) prefs->SetInt(gun, gunLevel);
        prefs->SetInt(StoreKeys::Missile, 3);
        // The controls tutorial already watched: the fight starts at once.
        prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
        session = std::make_unique<SimSession>(setup, std::move(prefs));
    }
    void Play(const char* script) {
        std::string error;
        const auto steps = ParseSimScript(script, error);
        ASSERT_TRUE(steps) << error;
        for (const SimStep& step : *steps) ASSERT_TRUE(session->Apply(step, error)) << error;
    }
    explicit SeaRun(std::unique_ptr<Prefs> prefs) {
        SimSession::Setup setup;
        setup.scene = "Ocean 1";
        setup.frameSeconds = 0.02;
        session = std::make_unique<SimSession>(setup, std::move(prefs));
    }
    static Health* Of(const char* name) {
        GameObject* vessel = GameObject::Find(name);
        return vessel ? vessel->GetComponent<Health>() : nullptr;
    }
    std::unique_ptr<SimSession> session;
};

// Full ahead to the north into the patrol's lanes (a destroyer is too slow to
// come to the start), then the aim stick ahead and to the right where the
// patrol comes by, and a missile once it is in the circle.
constexpr const char* kFight =
    "axis Vertical 1; wait 15; axis Vertical 0; axis AimX 1; axis AimY 1; press Missile; wait 40";

TEST(OceanFightTest, TheBoughtShipSailsAtThePatrolAndComesUnderFire) {
    LogCapture log;
    SeaRun run(3);
    ASSERT_TRUE(run.session->Start());
    run.Play("wait 0.1");
    EXPECT_TRUE(FindMissingOceanWiring().empty());
    // The first ocean teaches: no helicopter over its patrol.
    for (const char* vessel :
         {VesselNames::PlayerShip, VesselNames::Destroyer, VesselNames::Escort}) {
        EXPECT_NE(SeaRun::Of(vessel), nullptr) << vessel << " is placed";
    }
    run.Play(kFight);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.entries().front().text;
    Health* player = SeaRun::Of(VesselNames::PlayerShip);
    ASSERT_NE(player, nullptr);
    EXPECT_LT(player->currHealth, player->maxHealth) << "the patrol's guns reach the ship";
}

// The destroyer parked in front of one gun at a time, its own guns silenced:
// the aim stick on that bearing wears the hull down at the gun's rate, while
// the player's ship, whose muzzles sit inside or beside its own hull, takes
// nothing from its own fire.
struct GunBearing {
    const char* gun;
    float aimX, aimY;  // the aim stick, pointing from the ship to the target
};

TEST(OceanFightTest, EachGunDamagesTheHullInItsLineOfFireAndNeverItsOwnShip) {
    const std::vector<GunBearing> bearings = {
        {"Main Cannon", 0.0f, 1.0f},
        {"Side Cannons Port", -1.0f, 0.0f},
        {"Side Cannons Starboard", 1.0f, 0.0f},
        {"Rear Cannons", 0.0f, -1.0f},
    };
    constexpr float kStandOff = 30.0f;  // metres: inside every gun's range
    constexpr int kLevel = 2;           // 4 shots a second
    for (const GunBearing& bearing : bearings) {
        SCOPED_TRACE(bearing.gun);
        LogCapture log;
        SeaRun run(kLevel);
        ASSERT_TRUE(run.session->Start());
        run.Play("wait 0.1");
        GameObject* ship = GameObject::Find(VesselNames::PlayerShip);
        GameObject* destroyer = GameObject::Find(VesselNames::Destroyer);
        ASSERT_TRUE(ship && destroyer);
        std::vector<Brinora::RotatingTurret*> enemyGuns;
        destroyer->GetComponentsInChildren(enemyGuns);
        for (Brinora::RotatingTurret* gun : enemyGuns) gun->gameObject().SetActive(false);
        const Vector3 at =
            ship->transform().position() + Vector3{bearing.aimX, 0.0f, bearing.aimY} * kStandOff;
        destroyer->transform().SetPosition(at);

        // The turret swings onto the bearing first (it rested towards the bow).
        run.Play((std::string("axis AimX ") + std::to_string(bearing.aimX) + "; axis AimY " +
                  std::to_string(bearing.aimY) + "; wait 0.5")
                     .c_str());
        const int before = SeaRun::Of(VesselNames::Destroyer)->currHealth;
        run.Play("wait 1");
        GameObject* gunObject = GameObject::Find(bearing.gun);
        ASSERT_NE(gunObject, nullptr);
        const int perShot = gunObject->GetComponent<Brinora::MachineGun>()->DamageAmt;
        const int dealt = before - SeaRun::Of(VesselNames::Destroyer)->currHealth;
        // A second of 4 shots a second, each on the first frame after its reload.
        EXPECT_GE(dealt, 3 * perShot);
        EXPECT_LE(dealt, 4 * perShot) << "only the gun on this bearing fires";
        Health* own = SeaRun::Of(VesselNames::PlayerShip);
        EXPECT_EQ(own->currHealth, own->maxHealth);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.entries().front().text;
    }
}

// Started at sea on a save that never saw the map: the first-run seeding
// gives every gun level 1, so the guns are there and fire.
TEST(OceanFightTest, AFreshSaveStartingAtSeaHasItsGuns) {
    SeaRun run(MakeMemoryPrefs());
    ASSERT_TRUE(run.session->Start());
    run.Play("wait 0.1");
    std::vector<Brinora::PlayerGunController*> guns;
    GameObject::Find(VesselNames::PlayerShip)->GetComponentsInChildren(guns, true);
    ASSERT_EQ(guns.size(), 4u);
    for (const Brinora::PlayerGunController* gun : guns) {
        EXPECT_TRUE(gun->gameObject().activeInHierarchy()) << gun->name();
        EXPECT_EQ(gun->weapon->FireRate, 2.0f) << gun->name();
    }
}

}  // namespace
