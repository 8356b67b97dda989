// The player's ship on real physics steps: upgrades, the move stick, the
// reverse control and its on-screen toggle, the guns' aim and the engine sound.
#include "mission/fluid_dynamic_vehicle.h"
#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "progress/global_functions.h"
#include "progress/store_keys.h"
#include "ship/machine_gun.h"
#include "ship/player_gun_controller.h"
#include "ship/player_missile_launcher.h"
#include "ship/player_ship_controller.h"
#include "ship/ship_audio.h"
#include "ship/sprite_swap_toggle.h"
#include "tests/support/sea_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Brinora;

// The defaults are a new game: all at 0 but the guns at 1. The tests fill it by position, so the
// member order matters: {0, 0, 0, 1, 6} upgrades the missile alone.
struct Levels {
    int speed = 0, handling = 0, armor = 0, guns = 1, missile = 0;
};

class PlayerShip : public SeaTest {
protected:
    // Stores the levels, then builds the ship with two guns ("Main Cannon"
    // ahead, "Rear Cannons" astern) and its missile launcher.
    GameObject& Build(const Levels& levels) {
        // The levels take effect at the ship's first frame, so a test can still change the store
        // between Build and its first Frames call. One guns level is written for both guns.
        Prefs& store = engine.prefs();
        store.SetInt(StoreKeys::Speed, levels.speed);
        store.SetInt(StoreKeys::Handling, levels.handling);
        store.SetInt(StoreKeys::Armor, levels.armor);
        store.SetInt(StoreKeys::MainCannon, levels.guns);
        store.SetInt(StoreKeys::RearCannons, levels.guns);
        store.SetInt(StoreKeys::Missile, levels.missile);
        ship = &Hull("ship", {0, 0, 0});
        ship->SetTag("Player");
        auto& body = *ship->GetComponent<Rigidbody>();
        // Yaw and movement over the water stay free; a blow or a hard turn cannot tip the hull or
        // lift it out of its plane.
        body.SetConstraints(RigidbodyConstraints::FreezePositionY |
                            RigidbodyConstraints::FreezeRotationX |
                            RigidbodyConstraints::FreezeRotationZ);
        body.SetAngularDrag(1.0f);
        hull = &ship->AddComponent<FluidDynamicVehicle>();
        hull->minDrag = 1.0f;
        hull->maxDrag = 3.0f;
        controller = &ship->AddComponent<PlayerShipController>();
        mainGun = &Gun(StoreKeys::MainCannon, 0.0f);
        rearGun = &Gun(StoreKeys::RearCannons, 180.0f);
        GameObject& rail = Node("launcher", ship->transform(), {0, 0, 0.5f}).gameObject();
        rail.AddComponent<SphereCollider>().SetTrigger(true);
        rail.AddComponent<Targeter>().targetTag = "Enemy";
        launcher = &rail.AddComponent<MissileLauncher>();
        launcher->ProjectilePoint = &rail.transform();
        launcher->collIgnore = ship->GetComponent<BoxCollider>();
        rail.AddComponent<PlayerMissileLauncher>();
        return *ship;
    }
    // A gun on a mount facing `yaw` degrees off the bow, its turret able to
    // swing 45 degrees either way.
    MachineGun& Gun(const char* key, float yaw) {
        Transform& mount = Node(std::string(key) + " mount", ship->transform());
        // The mount carries the facing, so the turret's local yaw counts from the gun's own rest
        // direction: 0 on the rear gun is dead astern. The gun object hangs on the ship beside the
        // mount, not above it, so deactivating the gun does not by itself hide the turret.
        mount.SetLocalRotation(Quaternion::Euler(0, yaw, 0));
        Transform& turret = Node(std::string(key) + " turret", mount);
        Transform& muzzle = Node("muzzle", turret, {0, 0, 0.5f});
        GameObject& gun = Node(key, ship->transform()).gameObject();
        auto& weapon = gun.AddComponent<MachineGun>();
        weapon.turret = &turret;
        weapon.ProjectilePoint = &muzzle;
        // Fast enough that the turret has settled on its aim within the three frames the aim test
        // allows.
        weapon.turningSpeed = 3600.0f;
        // The name is also the store key of the gun's level, so it must be the same key that Build
        // writes.
        gun.AddComponent<PlayerGunController>().gunName = key;
        return weapon;
    }
    // Gives a signed angle, so a turret swung 45 degrees to the left compares as -45 and not as
    // 315.
    static float Yaw(const Transform& node) {
        return GlobalFunctions::Wrap180(node.localEulerAngles().y);
    }

    // These point into the ship of the latest Build. Once a test destroys that ship they must not
    // be read until the next Build sets them again.
    GameObject* ship = nullptr;
    FluidDynamicVehicle* hull = nullptr;
    PlayerShipController* controller = nullptr;
    MachineGun* mainGun = nullptr;
    MachineGun* rearGun = nullptr;
    MissileLauncher* launcher = nullptr;
};

// The expected values grow evenly with the level. Speed runs from 30 to 100 over six levels, so
// level 3 gives 30 + 70 * 3 / 6 = 65; health runs from 100 to 200, so level 1 gives 116.67, cut to
// 116. The gun rate is 2 per level and the missile rate 0.1 per level, and these two have no
// ceiling at 6: level 8 gives 16 and 0.8.
TEST_F(PlayerShip, UpgradeLevelsGiveTheShipItsValues) {
    struct Case {
        const char* name;
        Levels levels;
        float speed, turnSpeed;
        int maxHealth;
        float gunRate;  // shots per second
        bool launcher;
        float missileRate;
    } cases[] = {
        {"a new game", {}, 30, 0.5f, 100, 2, false, 0},
        {"all at 6", {6, 6, 6, 6, 6}, 100, 1, 200, 12, true, 0.6f},
        {"armour 1 truncates 116.67", {0, 0, 1, 1, 0}, 30, 0.5f, 116, 2, false, 0},
        {"all at 3", {3, 3, 3, 3, 3}, 65, 0.75f, 150, 6, true, 0.3f},
        {"above 6: the ship stops, the rates go on", {8, 8, 8, 8, 8}, 100, 1, 200, 16, true, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.levels);
        Frames(1);
        EXPECT_FLOAT_EQ(hull->speed, c.speed);
        EXPECT_FLOAT_EQ(hull->turnSpeed, c.turnSpeed);
        const auto& health = *ship->GetComponent<Health>();
        EXPECT_EQ(health.maxHealth, c.maxHealth);
        EXPECT_EQ(health.currHealth, c.maxHealth) << "filled";
        EXPECT_FLOAT_EQ(mainGun->FireRate, c.gunRate);
        EXPECT_EQ(launcher->gameObject().activeSelf(), c.launcher);
        // At missile level 0 the launcher is switched off, and the 0 in the table is not compared.
        if (c.launcher) {
            EXPECT_NEAR(launcher->FireRate, c.missileRate, 1e-6f);
        }
        // The frame after Destroy carries out the removal, so the next row's ship is not built on
        // top of this one.
        Destroy(*ship);
        Frames(1);
    }
}

TEST_F(PlayerShip, AGunAtLevelZeroIsRemovedAndTheOthersFire) {
    Build({});
    // Build has just stored level 1 for both guns, so the zero has to be written after it and
    // before the first frame.
    engine.prefs().SetInt(StoreKeys::RearCannons, 0);
    ship->transform().SetPosition({0, 0, 0});  // levels are read at Start, still to come
    Frames(1);
    EXPECT_FALSE(rearGun->gameObject().activeSelf());
    // The turret is not a child of the gun object, so it needs its own check.
    EXPECT_FALSE(rearGun->turret->gameObject().activeSelf());
    Input::SetAxis(InputNames::AimY, 1.0f);
    Input::SetAxis(InputNames::Vertical, 1.0f);
    Frames(3);
    EXPECT_TRUE(mainGun->firing);
    EXPECT_GT(InUse(pools->MGBulletPool), 0);
    EXPECT_GT(ship->GetComponent<Rigidbody>()->velocity().z, 1.0f) << "the ship still moves";
    // The axes are static state, so they are set back to rest rather than left for whatever runs
    // next.
    Input::SetAxis(InputNames::AimY, 0.0f);
    Input::SetAxis(InputNames::Vertical, 0.0f);
}

// Each yaw is the stick's direction seen from the gun's mount, held to 45 degrees. Stick right is
// 90 degrees off the main gun, which stops at 45, and -90 off the rear gun, which stops at -45;
// both are out of range and silent. The rows share one ship, so each starts from the angles the
// row before left.
TEST_F(PlayerShip, TheAimStickTurnsTheGunsWithinTheirRangeAndFiresOnlyInsideIt) {
    struct Case {
        const char* name;
        float aimX, aimY;
        float mainYaw;  // turret's yaw from its mount
        bool mainFires;
        float rearYaw;
        bool rearFires;
    } cases[] = {
        {"at rest: no fire, towards the world's forward", 0, 0, 0, false, 45, false},
        {"ahead", 0, 1, 0, true, 45, false},
        {"to the right: at the edge, silent", 1, 0, 45, false, -45, false},
        {"astern", 0, -1, 45, false, 0, true},
    };
    Build({});
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::SetAxis(InputNames::AimX, c.aimX);
        Input::SetAxis(InputNames::AimY, c.aimY);
        Frames(3);
        EXPECT_NEAR(Yaw(*mainGun->turret), c.mainYaw, 0.01f);
        EXPECT_EQ(mainGun->firing, c.mainFires);
        // Ahead lies exactly 180 degrees from the rear mount, where either edge is equally near,
        // so the side is not checked.
        EXPECT_NEAR(std::abs(Yaw(*rearGun->turret)), std::abs(c.rearYaw), 0.01f);
        EXPECT_EQ(rearGun->firing, c.rearFires);
    }
    Input::SetAxis(InputNames::AimX, 0);
    Input::SetAxis(InputNames::AimY, 0);
}

// A frame is 0.05 s here: 90 frames are 4.5 s and the next 10 complete the five seconds. Speeds
// half a second apart must agree within 2 percent, and the lower bound of 20 keeps a ship that
// settled at a standstill from passing. A forward x above 0.95 means the bow is within about 18
// degrees of east.
TEST_F(PlayerShip, StickRightForFiveSecondsTurnsTheBowToEastAndTheSpeedSettles) {
    Build({});
    Frames(1);
    Input::SetAxis(InputNames::Horizontal, 1.0f);
    Frames(90);
    const float earlier = ship->GetComponent<Rigidbody>()->velocity().magnitude();
    Frames(10);
    const float later = ship->GetComponent<Rigidbody>()->velocity().magnitude();
    EXPECT_GT(ship->transform().forward().x, 0.95f);
    EXPECT_NEAR(later, earlier, 0.02f * later) << "settled";
    EXPECT_GT(later, 20.0f);
    Input::SetAxis(InputNames::Horizontal, 0.0f);
    Frames(2);
    EXPECT_EQ(hull->throttle, 0.0f);
    EXPECT_EQ(hull->turn, 0.0f);
}

TEST_F(PlayerShip, ReleasingDirReversesTheShipAndHoldingItDoesNot) {
    Build({});
    Frames(1);
    // Down and up are set in separate frames, so that the held state is seen before the release
    // that flips the direction.
    Input::SetButtonDown(InputNames::Dir);
    Frames(5);
    EXPECT_EQ(controller->dir, 1) << "held";
    Input::SetButtonUp(InputNames::Dir);
    Frames(1);
    EXPECT_EQ(controller->dir, -1) << "released";
    Input::SetAxis(InputNames::Vertical, 1.0f);
    Frames(2);
    // The direction is a sign on the throttle: full stick ahead times -1 is full power astern.
    EXPECT_FLOAT_EQ(hull->throttle, -1.0f) << "astern";
    Input::SetAxis(InputNames::Vertical, 0.0f);
    Input::SetButtonDown(InputNames::Dir);
    Frames(1);
    Input::SetButtonUp(InputNames::Dir);
    Frames(1);
    EXPECT_EQ(controller->dir, 1) << "released again";
}

TEST_F(PlayerShip, TwoTogglesTapsReverseTheShipTwiceAndEndOnTheOnSprite) {
    Build({});
    GameObject& button = GameObject::Create("reverse");
    button.AddComponent<Image>();
    auto& toggle = button.AddComponent<NMenus::SpriteSwapToggle>();
    toggle.onSprite = "ahead";
    toggle.offSprite = "astern";
    toggle.ship = controller;
    std::vector<bool> raised;
    toggle.onToggle.AddListener([&raised](bool on) { raised.push_back(on); });
    Frames(1);
    int reversals = 0;
    int last = controller->dir;
    // Steps one frame at a time, because a reversal that is undone a frame later would not show at
    // the end. The count of 2 therefore rules out the ship and the toggle flipping each other back
    // and forth, and the sprite has to match isOn in each frame.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (controller->dir != last) ++reversals;
            last = controller->dir;
            EXPECT_EQ(toggle.myImg->sprite, toggle.isOn ? "ahead" : "astern");
        }
    };
    toggle.SwitchToggle();
    watch(4);
    EXPECT_EQ(controller->dir, -1);
    EXPECT_EQ(toggle.myImg->sprite, "astern");
    toggle.SwitchToggle();
    watch(4);
    EXPECT_EQ(reversals, 2);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(toggle.myImg->sprite, "ahead");
    // The toggle starts on, so the first tap raises false and the second true.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));

    // Reversed from the keyboard, the toggle's sprite follows.
    Input::SetButtonDown(InputNames::Dir);
    Frames(1);
    Input::SetButtonUp(InputNames::Dir);
    // Two frames let the ship take the release and the toggle then catch up, whichever of them
    // updates first.
    Frames(2);
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(toggle.myImg->sprite, "astern");
}

TEST_F(PlayerShip, AMissilePressDuringTheReloadIsLost) {
    // Missile level 6 fires 0.6 missiles per second, which makes the reload 1 / 0.6 = 1.67 s.
    Build({0, 0, 0, 1, 6});
    Frames(1);
    Input::SetButtonDown(InputNames::Missile);
    Frames(1);
    Input::SetButtonUp(InputNames::Missile);
    Frames(2);
    EXPECT_EQ(InUse(pools->MissilePool), 1);
    // Only 0.15 s have passed since the first press, well inside the reload.
    Input::SetButtonDown(InputNames::Missile);
    Frames(1);
    Input::SetButtonUp(InputNames::Missile);
    Frames(40);  // 2 s: the reload (1.67 s) is over, but the press was lost
    EXPECT_EQ(InUse(pools->MissilePool), 1);
}

// Speed times the multiplier, held to 1, is the way from the lowest pitch to the highest. At 5 m/s
// that is 0.5, so 0.8 + 0.5 * 0.8 = 1.2; at 30 m/s it would be 3 and is held to 1, giving 1.6. The
// tolerance leaves room for the body losing a little speed during the frame.
TEST_F(PlayerShip, TheEngineSoundsHigherWithSpeed) {
    GameObject& boat = Hull("boat", {0, 0, 0});
    auto& audio = boat.AddComponent<ShipAudio>();
    audio.asorce = &boat.AddComponent<AudioSource>();
    audio.rb = boat.GetComponent<Rigidbody>();
    audio.minPitch = 0.8f;
    audio.maxPitch = 1.6f;
    audio.pitchMultiplier = 0.1f;
    for (auto [speed, pitch] : {std::pair{0.0f, 0.8f}, {5.0f, 1.2f}, {30.0f, 1.6f}}) {
        audio.rb->SetVelocity({0, 0, speed});
        Frames(1);
        EXPECT_NEAR(audio.asorce->pitch, pitch, 0.02f) << speed;
    }
}

}  // namespace
