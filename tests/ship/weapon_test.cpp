// Weapons in the real physics world: the reload timer, the turret's limits,
// the machine gun's hit ray, rocket salvos, missiles and the two automatic
// controllers that follow a targeter.
#include "platform/game_object.h"
#include "platform/time.h"
#include "progress/global_functions.h"
#include "ship/ai_weapon_controller.h"
#include "ship/machine_gun.h"
#include "ship/missile_launcher.h"
#include "ship/multi_rocket_launcher.h"
#include "ship/rotating_turret.h"
#include "ship/targeter.h"
#include "tests/support/sea_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Brinora;

// Writes down the frame of every shot instead of putting anything into the world.
class ShotLog : public Weapon {
public:
    std::vector<int> shotFrames;
    // The line of fire is reported as clear, so what the log shows depends on the trigger and the
    // reload timer alone.
    bool hasClearShot() override { return true; }
    // The frame number is stored, and a test subtracts the first held frame from it to get
    // positions such as 0, 5, 10.
    void FireProjectile() override { shotFrames.push_back(Time::frameCount()); }
};

using Weapons = SeaTest;

// A fixture frame is 0.05 s, so 4 shots a second means one every 0.25 s, or 5 frames. In the
// second case 40 idle frames are 2 s, eight reload times, yet the one held frame gives a single
// shot.
TEST_F(Weapons, TheReloadTimerSetsTheRateAndNeverMakesUpMissedShots) {
    struct Case {
        const char* name;
        float fireRate;
        int releasedFrames;  // trigger off this long before it is held
        int heldFrames;
        std::vector<int> shots;  // frames after the trigger is first held, 0 = that frame
    } cases[] = {
        {"4 a second: 0, 0.25, 0.5 s", 4.0f, 0, 12, {0, 5, 10}},
        {"released a long time, the first shot goes at once", 4.0f, 40, 1, {0}},
        {"a rate of 0 fires once", 0.0f, 0, 40, {0}},
        {"a negative rate fires once", -2.0f, 0, 40, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& gun = GameObject::Create("gun").AddComponent<ShotLog>();
        gun.FireRate = c.fireRate;
        // The extra frame lets the new gun run once with the trigger off, even in the cases with
        // no released frames.
        Frames(c.releasedFrames + 1);
        gun.firing = true;
        // The trigger is set between frames, so the next frame is the first one that sees it held.
        // That frame is position 0 in the expected lists.
        const int firstHeld = Time::frameCount() + 1;
        Frames(c.heldFrames);
        std::vector<int> shots;
        for (int frame : gun.shotFrames) shots.push_back(frame - firstHeld);
        EXPECT_EQ(shots, c.shots);
        if (c.fireRate <= 0.0f) {
            // NaN compares unequal to everything, itself included, so this equality also fails if
            // the progress is not a number.
            EXPECT_EQ(gun.GetFireTimerPerOne(), 0.0f) << "no NaN on the button";
        }
        Destroy(gun.gameObject());
    }
}

// At 2 shots a second a reload takes 0.5 s. Five frames after the shot are 0.25 s, a progress of
// 0.5; ten more make 0.75 s, a progress of 1.5. The value is not capped at 1, so code that shows
// it must expect more.
TEST_F(Weapons, TheReloadProgressRunsFromZeroAfterAShotToOneAndBeyond) {
    auto& gun = GameObject::Create("gun").AddComponent<ShotLog>();
    gun.FireRate = 2.0f;
    gun.firing = true;
    Frames(1);
    // With the trigger released no second shot can set the timer back while the progress is being
    // read.
    gun.firing = false;
    EXPECT_NEAR(gun.GetFireTimerPerOne(), 0.0f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(gun.GetFireTimerPerOne(), 0.5f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(gun.GetFireTimerPerOne(), 1.5f, 1e-4f) << "idling reloaded";
}

// Directions are given in world space and limits apply to the angle relative to the parent.
// Direction +x is a bearing of 90 degrees; under a parent turned by 60 it becomes a local yaw of
// 30, which is in range, while under an unturned parent it is 90 and stops at 45. The zero
// direction counts as bearing 0, so a parent at 30 gives -30.
TEST_F(Weapons, TheTurretTurnsWithinItsLimitsMeasuredFromItsParent) {
    struct Case {
        const char* name;
        Vector3 direction;
        float parentYaw;  // degrees; NaN for a turret without a parent
        bool onlyY;
        float yaw;    // the turret's local yaw once it got there
        float pitch;  // its local pitch
        // The answer concerns yaw alone. Direction {0, -10, 1} points about 84 degrees down and
        // the pitch stops at 45, yet the result is true. A yaw of exactly 45 still counts as in
        // range.
        bool inRange;
    } cases[] = {
        {"straight ahead", {0, 0, 1}, 0, false, 0, 0, true},
        {"beyond the right limit stops at it", {1, 0, 0}, 0, false, 45, 0, false},
        {"beyond the left limit stops at it", {-1, 0, 0.2f}, 0, false, -45, 0, false},
        {"exactly on the limit", {0.70710678f, 0, 0.70710678f}, 0, false, 45, 0, true},
        {"zero means the world's forward", {0, 0, 0}, 30, false, -30, 0, true},
        {"measured from the parent", {1, 0, 0}, 60, false, 30, 0, true},
        {"behind the parent", {0, 0, 1}, 180, false, 45, 0, false},
        {"the pitch clamp leaves the answer alone", {0, -10, 1}, 0, false, 0, 45, true},
        {"only yaw: far below is aimed at level", {1, -50, 1}, 0, true, 45, 0, true},
        {"no parent: the world's axes", {1, 0, 0}, NAN, false, 45, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& mount = GameObject::Create("mount");
        Transform& turret = Node("turret", mount.transform());
        // NaN marks the case without a parent. It has to be found with isnan, since comparing it
        // with == is false even against itself.
        if (std::isnan(c.parentYaw)) {
            turret.SetParent(nullptr);
        } else {
            mount.transform().SetRotation(Quaternion::Euler(0, c.parentYaw, 0));
        }
        auto& gun = mount.AddComponent<ShotLog>();
        gun.turret = &turret;
        // 3600 degrees a second are 180 degrees in a frame of 0.05 s, so three rounds are enough
        // for the turret to arrive and only the end position is tested.
        gun.turningSpeed = 3600.0f;
        gun.OnlyYRotation = c.onlyY;
        bool inRange = false;
        for (int frame = 0; frame < 3; ++frame) {
            inRange = gun.TurnInDirection(c.direction);
            Frames(1);
        }
        EXPECT_EQ(inRange, c.inRange);
        const Vector3 euler = turret.localEulerAngles();
        // Wrapping makes the two forms of an angle comparable: 315 and -45 are the same yaw, and
        // the table uses the signed form.
        EXPECT_NEAR(GlobalFunctions::Wrap180(euler.y), c.yaw, 0.01f);
        EXPECT_NEAR(GlobalFunctions::Wrap180(euler.x), c.pitch, 0.01f);
        Destroy(mount);
        // In the case without a parent the turret no longer hangs under the mount, so destroying
        // the mount would not remove it.
        Destroy(turret.gameObject());
    }
}

TEST_F(Weapons, TheTurretTurnsAtItsSpeedAndTurnTellsTheHeadingNotTheArrival) {
    GameObject& mount = GameObject::Create("mount");
    Transform& turret = Node("turret", mount.transform());
    auto& gun = mount.AddComponent<ShotLog>();
    gun.turret = &turret;
    gun.turningSpeed = 100.0f;  // 5 degrees a frame
    Frames(1);
    // The point lies 45 degrees to the right. The call already answers true although the turret
    // has covered only 5 of those degrees a frame later: true means that the heading is allowed,
    // not that the gun points there.
    EXPECT_TRUE(gun.TurnTowardsPoint(turret.position() + Vector3{1, 0, 1}));
    Frames(1);
    EXPECT_NEAR(turret.localEulerAngles().y, 5.0f, 0.01f);
}

// The target is centred at z = 20 and 2 m deep, so the ray meets its front face at 19. With
// nothing in the way the tracer ends at the muzzle's 0.5 plus the range of 50, which is 50.5.
TEST_F(Weapons, TheMachineGunDamagesWhatItsRayStrikesAndTheTracerShowsWhere) {
    struct Case {
        const char* name;
        bool target;
        bool withHealth;
        // The value -1 stands for a target without Health; the check below skips those cases.
        int targetHealth;  // afterwards
        float tracerEnd;   // z where the hit effect shows
    } cases[] = {
        {"a target with Health", true, true, 90, 19.0f},
        {"a rock without Health: no damage, the tracer stops at it", true, false, -1, 19.0f},
        {"nothing within range: the tracer flies the full range", false, false, -1, 50.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& own = Hull("own", {0, 0, 0});
        Transform& muzzle = Node("muzzle", own.transform(), {0, 0, 0.5f});
        auto& gun = own.AddComponent<MachineGun>();
        gun.ProjectilePoint = &muzzle;
        gun.DamageAmt = 10;
        gun.FireRate = 1.0f;
        gun.maxDistance = 50.0f;
        // The muzzle sits inside the gun's own hull, so that collider is named as the one to
        // ignore. The check that the hull keeps 100 health depends on it.
        gun.collIgnore = own.GetComponent<Collider>();
        GameObject* target = nullptr;
        if (c.target) {
            target = c.withHealth ? &Hull("target", {0, 0, 20}) : &GameObject::Create("rock");
            target->transform().SetPosition({0, 0, 20});
            if (!c.withHealth) target->AddComponent<BoxCollider>().SetSize({2, 2, 2});
        }
        Frames(2);  // the colliders join the world
        gun.firing = true;
        // At 1 shot a second one held frame gives exactly one shot, so the damage is 10 and one
        // tracer is in use.
        Frames(1);
        gun.firing = false;
        EXPECT_EQ(own.GetComponent<Health>()->currHealth, 100)
            << "the muzzle is inside its own hull";
        if (c.withHealth) {
            EXPECT_EQ(target->GetComponent<Health>()->currHealth, c.targetHealth);
        }
        EXPECT_EQ(InUse(pools->MGBulletPool), 1);
        // The exhausted-pool test has 1000 m take 5 s, which is 200 m/s. At that speed 50 m take
        // 0.25 s, five frames, so eight leave room for the longest flight here.
        Frames(8);
        EXPECT_EQ(InUse(pools->MGBulletPool), 0);
        ASSERT_EQ(InUse(pools->bulletHitFXPool), 1);
        for (const Ref<GameObject>& effect : pools->bulletHitFXPool->pool) {
            // The pool also holds idle effects, whose positions mean nothing here; the active one
            // belongs to this shot.
            if (effect->activeSelf()) {
                EXPECT_NEAR(effect->transform().position().z, c.tracerEnd, 0.01f);
            }
        }
        // The effect has to be back in its pool before the next case, which again expects exactly
        // one in use.
        Frames(20);  // the effect ends
        Destroy(own);
        if (target) Destroy(*target);
        Frames(1);
    }
}

TEST_F(Weapons, AMultiRocketPointWithThreeChildrenFiresFourParallelRockets) {
    GameObject& own = Hull("own", {0, 0, 0});
    Transform& point = Node("point", own.transform(), {0, 0, 0.5f});
    // The turn comes after the point was attached, so the point is carried along and its forward
    // direction becomes world +x.
    own.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Node("left", point, {-0.5f, 0, 0});
    Transform& right = Node("right", point, {0.5f, 0, 0});
    right.SetLocalRotation(Quaternion::Euler(0, 40, 0));  // a child's own heading plays no part
    Node("top", point, {0, 0.5f, 0});
    auto& launcher = own.AddComponent<MultiRocketLauncher>();
    launcher.ProjectilePoint = &point;
    launcher.DamageAmt = 5;
    launcher.collIgnore = own.GetComponent<Collider>();
    Frames(2);
    // The two frames before this give the launcher time to collect its points. The size is
    // asserted first because the next check reads element 0.
    ASSERT_EQ(launcher.projectilePoints.size(), 4u);
    EXPECT_EQ(launcher.projectilePoints[0].get(), &point) << "the point itself first";
    launcher.firing = true;
    Frames(1);
    launcher.firing = false;
    EXPECT_EQ(InUse(pools->RocketPool), 4);
    Frames(10);
    for (const Ref<GameObject>& rocket : pools->RocketPool->pool) {
        if (!rocket->activeSelf()) continue;
        // A rocket that followed the right child's 40 degree heading would have a clear z
        // component. Near 0 on every active rocket means that they fly parallel.
        EXPECT_NEAR(rocket->GetComponent<Rigidbody>()->velocity().z, 0.0f, 1e-3f);
        EXPECT_GT(rocket->GetComponent<Rigidbody>()->velocity().x, 5.0f) << "all along +x";
    }
    EXPECT_EQ(own.GetComponent<Health>()->currHealth, 100);
}

// Twelve frames ask for twelve shots, but the pool holds eight tracers. None comes back within
// these 0.6 s, so four shots are skipped while the warning appears only once.
TEST_F(Weapons, AnExhaustedPoolThatMayNotGrowSkipsTheShot) {
    LogCapture log;
    GameObject& own = Hull("own", {0, 0, 0});
    Transform& point = Node("point", own.transform(), {0, 0, 0.5f});
    auto& gun = own.AddComponent<MachineGun>();
    gun.ProjectilePoint = &point;
    gun.FireRate = 20.0f;    // a shot every frame
    gun.maxDistance = 1000;  // tracers in flight for 5 s
    Frames(1);
    gun.firing = true;
    Frames(12);
    EXPECT_EQ(InUse(pools->MGBulletPool), 8);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the pool warns once";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no firingEffect is no error";
}

// The turn speed is set and a body stands off to the side, so a missile that steered towards it
// would drift in x. Staying at x = 0 while z grows shows that it does not turn.
TEST_F(Weapons, AMissileWithoutALockFliesStraight) {
    GameObject& own = Hull("own", {0, 0, 0});
    Transform& point = Node("point", own.transform(), {0, 0, 0.5f});
    own.AddComponent<SphereCollider>().SetTrigger(true);
    own.AddComponent<Targeter>().targetTag = "Enemy";
    auto& launcher = own.AddComponent<MissileLauncher>();
    launcher.ProjectilePoint = &point;
    launcher.missileTurnSpeed = 50.0f;
    // The box is asked for by type because this object also carries the targeter's sphere trigger.
    // The collider to ignore is the hull's.
    launcher.collIgnore = own.GetComponent<BoxCollider>();
    Hull("bystander", {6, 0, 10});  // untagged: no lock
    Frames(2);
    launcher.firing = true;
    Frames(1);
    launcher.firing = false;
    Frames(20);
    // Without this check the loop below could skip every missile and pass without testing
    // anything.
    ASSERT_EQ(InUse(pools->MissilePool), 1);
    for (const Ref<GameObject>& missile : pools->MissilePool->pool) {
        if (!missile->activeSelf()) continue;
        EXPECT_NEAR(missile->transform().position().x, 0.0f, 1e-3f);
        EXPECT_GT(missile->transform().position().z, 5.0f);
    }
}

// A gun that follows a targeter whose volume reaches 30 m.
class AutomaticGuns : public SeaTest {
protected:
    // Builds the whole mount and adds the controller last, when the targeter and the weapon it
    // works with are already there. It also sets turret and weapon, which are null before, so a
    // test must call it before it uses either or asks for TurretYaw.
    template <class Controller>
    Controller& Gun(float yawLimit) {
        GameObject& mount = GameObject::Create("mount");
        auto& volume = mount.AddComponent<SphereCollider>();
        volume.SetRadius(30.0f);
        volume.SetTrigger(true);
        auto& targeter = mount.AddComponent<Targeter>();
        targeter.targetTag = "Player";
        // 0.1 s is two frames, so the four or five frames that the tests wait after adding a
        // player cover both the entry and the lock.
        targeter.TrgtAcquireTime = 0.1f;
        turret = &Node("turret", mount.transform());
        weapon = &mount.AddComponent<ShotLog>();
        weapon->turret = turret;
        weapon->turningSpeed = 3600.0f;
        weapon->turretYRotationRange = {-yawLimit, yawLimit};
        // A reload of 0.01 s is shorter than a frame, so the reload timer does not hide whether
        // the controller holds the trigger.
        weapon->FireRate = 100.0f;
        return mount.AddComponent<Controller>();
    }
    GameObject& Player(Vector3 position) {
        GameObject& player = Hull("player", position);
        player.SetTag("Player");
        return player;
    }
    float TurretYaw() const { return GlobalFunctions::Wrap180(turret->localEulerAngles().y); }

    Transform* turret = nullptr;
    ShotLog* weapon = nullptr;
};

// The player stands at 90 degrees and the yaw limit is 45, so the gun stops at 45 and cannot point
// at it. The controller still fires: it goes by having a target, not by the turret's answer.
TEST_F(AutomaticGuns, AnAIGunFiresAtItsTargetEvenBeyondItsYawRange) {
    Gun<AIWeaponController>(45.0f);
    Frames(1);
    EXPECT_FALSE(weapon->firing);
    GameObject& player = Player({20, 0, 0});  // 90 degrees to the right
    Frames(5);
    EXPECT_TRUE(weapon->firing);
    EXPECT_FALSE(weapon->shotFrames.empty());
    EXPECT_NEAR(TurretYaw(), 45.0f, 0.01f) << "held at its limit";
    Destroy(player);
    // The player is removed at the end of the first frame, and the loss reaches the trigger in the
    // second.
    Frames(2);
    EXPECT_FALSE(weapon->firing) << "the target is gone";
}

// Firing and pausing alternate. When a firing spell ends, the timer restarts for the pause and the
// sign flips, and the turret swings in the following frame. So yaw goes 0, then 20, then -20, each
// swing measured from the target's bearing of 0.
TEST_F(AutomaticGuns, ASweepingTurretAimsAtItsTargetThenSwingsAndPausesAfterEachSwing) {
    auto& sweeper = Gun<RotatingTurret>(90.0f);
    sweeper.rotateAngle = 20.0f;
    sweeper.dirResetInterval = 0.5f;
    sweeper.firingPause = 0.25f;
    Frames(1);
    Player({0, 0, 20});
    Frames(4);  // locked
    ASSERT_TRUE(sweeper.target);
    EXPECT_TRUE(weapon->firing);
    EXPECT_NEAR(TurretYaw(), 0.0f, 0.01f) << "at the target before the first swing";
    while (sweeper.fire) Frames(1);
    EXPECT_NEAR(sweeper.dirTimer, 0.0f, 1e-6f);
    // The sign is already that of the swing after next: the turret still goes to +20 in the next
    // frame and uses -1 only after the following spell of fire.
    EXPECT_EQ(sweeper.currSign, -1);
    Frames(1);
    EXPECT_FALSE(weapon->firing) << "holding fire";
    EXPECT_NEAR(TurretYaw(), 20.0f, 0.01f) << "swung to the right";
    // Starts at 1 because the frame in which the turret swung was already silent. 0.25 s at 0.05 s
    // a frame makes the expected 5.
    int paused = 1;
    while (!sweeper.fire) {
        Frames(1);
        ++paused;
    }
    EXPECT_EQ(paused, 5) << "0.25 s of silence, counted from the frame after the swing";
    while (sweeper.fire) Frames(1);
    Frames(1);
    EXPECT_NEAR(TurretYaw(), -20.0f, 0.01f) << "then to the left";
}

// The end of a pause sets fire again whether or not a target is left, so fire alone must not pull
// the trigger; the weapon stays silent because the target is gone.
TEST_F(AutomaticGuns, ATargetLostDuringAPauseLeavesTheTurretSilentWhenThePauseEnds) {
    auto& sweeper = Gun<RotatingTurret>(90.0f);
    sweeper.dirResetInterval = 0.2f;
    sweeper.firingPause = 0.5f;
    Frames(1);
    GameObject& player = Player({0, 0, 20});
    Frames(4);
    while (sweeper.fire) Frames(1);
    Destroy(player);
    // 15 frames are 0.75 s, longer than the 0.5 s pause, so the pause has ended by the time of the
    // checks.
    Frames(15);
    EXPECT_TRUE(sweeper.fire);
    EXPECT_FALSE(sweeper.target);
    EXPECT_FALSE(weapon->firing);
}

}  // namespace
