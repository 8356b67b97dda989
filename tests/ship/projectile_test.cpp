// Rockets and missiles in the real physics world, and ramming damage.
#include "ship/projectile.h"

#include "mission/health.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "ship/colliision_damager.h"
#include "ship/missile.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace Brinora;

// The blast lasts 1 s, long enough to be still showing when the tests count blasts after 60
// frames.
GameObject& BuildBlast() {
    GameObject& blast = GameObject::Create("Blast");
    blast.AddComponent<LifeSpanObject>().maxLifeSpan = 1.0f;
    return blast;
}

// A 1 kg rocket gaining 1 m/s every physics step.
template <class Kind>
GameObject& BuildRocket() {
    GameObject& rocket = GameObject::Create("Rocket");
    auto& body = rocket.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    rocket.AddComponent<SphereCollider>().SetRadius(0.2f);
    auto& projectile = rocket.AddComponent<Kind>();
    projectile.propulsiveForce = 1.0f;
    // The tests that expect a hit within 60 frames, 1.2 s, stay below this life span, so an
    // explosion there comes from the contact and not from old age.
    projectile.maxLifeSpan = 2.0f;
    return rocket;
}

class Rockets : public ::testing::Test {
protected:
    // The order matters: the templates are registered before the pools load them, and the manager
    // has its pools before the frame in which everything starts. Projectiles reach the blast pool
    // through the manager's instance, so a pool left out here would be missing when one explodes.
    Rockets() {
        Resources::Register("Blast", &BuildBlast);
        Resources::Register("Rocket", &BuildRocket<Projectile>);
        Resources::Register("Missile", &BuildRocket<Missile>);
        auto& manager = GameObject::Create("Pools").AddComponent<PoolManager>();
        manager.rocketHitFXPool = MakePool("Blast", 4);
        manager.RocketPool = MakePool("Rocket", 2);
        manager.MissilePool = MakePool("Missile", 2);
        engine.Frames(1);
    }

    // Runs no frame, so the pool is still empty on return; the constructor's single frame fills
    // all three together.
    PoolHandler& MakePool(const char* templateName, int size) {
        auto& pool =
            GameObject::Create(std::string(templateName) + "Pool").AddComponent<PoolHandler>();
        pool.size = size;
        pool.PooledObject = Resources::Load(templateName);
        return pool;
    }
    // A 2 m box vessel with a body and 100 hit points.
    GameObject& Vessel(const char* name, Vector3 position) {
        GameObject& vessel = GameObject::Create(name);
        vessel.transform().SetPosition(position);
        vessel.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        auto& body = vessel.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        // Against 1000 kg the push of a 1 kg rocket hardly moves the vessel, so it stays where the
        // test put it for later shots.
        body.SetMass(1000.0f);
        vessel.AddComponent<Health>();
        return vessel;
    }
    // Takes a projectile of `pool` and places it inside the launching vessel.
    template <class Kind>
    Kind& Load(const Ref<PoolHandler>& pool, const GameObject& launcher, Quaternion heading) {
        // The projectile comes back inactive, and it is Fire that puts it in play. Two calls
        // without a Fire between them would give the same projectile. The pools hold two, and the
        // result is not checked for null, so a test must not have both in flight when it calls
        // this.
        GameObject& rocket = *pool->GetPooledObject();
        rocket.transform().SetPosition(launcher.transform().position());
        rocket.transform().SetRotation(heading);
        return *rocket.GetComponent<Kind>();
    }
    // The effects of the explosion pool now in play.
    int BlastsShown() const {
        int shown = 0;
        for (const Ref<GameObject>& blast : PoolManager::instance->rocketHitFXPool->pool)
            shown += blast->activeSelf();
        // An active blast adds 1 and an idle one 0.
        return shown;
    }
    // Returns the first active blast in pool order, or null when none is showing, so the tests
    // check the count before they use it.
    GameObject* FirstBlast() const {
        for (const Ref<GameObject>& blast : PoolManager::instance->rocketHitFXPool->pool) {
            if (blast->activeSelf()) return blast.get();
        }
        return nullptr;
    }

    TestEngine engine;
};

// The rocket starts at the centre of its launcher's box, and the collider given to Fire is the one
// it must pass through. It covers 0.01 * n * (n + 1) metres in n steps of 0.02 s, so the 8.8 m to
// the target's face, less its own radius, take about 30 steps. The blast from that moment is still
// showing at frame 60.
TEST_F(Rockets, ARocketLeavesItsLauncherUntouchedAndDamagesWhatItHits) {
    GameObject& launcher = Vessel("launcher", {0, 0, 0});
    GameObject& target = Vessel("target", {0, 0, 10});
    auto& rocket =
        Load<Projectile>(PoolManager::instance->RocketPool, launcher, Quaternion::identity());
    rocket.Fire(30, launcher.GetComponent<Collider>());

    engine.Frames(60);

    EXPECT_EQ(launcher.GetComponent<Health>()->currHealth, 100)
        << "fired from inside its own vessel";
    EXPECT_EQ(target.GetComponent<Health>()->currHealth, 70);
    EXPECT_FALSE(rocket.gameObject().activeSelf());
    ASSERT_EQ(BlastsShown(), 1);
    EXPECT_NEAR(FirstBlast()->transform().position().z, 9.0f, 1.0f) << "at the target's face";
}

// Passing through the launcher must end with the flight. If the first vessel's collider stayed
// ignored after the first shot, the return shot would fly through it and its health would stay at
// 100.
TEST_F(Rockets, AReusedRocketCanHitTheVesselThatLaunchedItBefore) {
    GameObject& first = Vessel("first", {0, 0, 0});
    GameObject& second = Vessel("second", {0, 0, 10});
    auto& rocket =
        Load<Projectile>(PoolManager::instance->RocketPool, first, Quaternion::identity());
    rocket.Fire(30, first.GetComponent<Collider>());
    engine.Frames(60);
    ASSERT_EQ(second.GetComponent<Health>()->currHealth, 70);

    // The same rocket, now fired by the second vessel back at the first.
    auto& again =
        Load<Projectile>(PoolManager::instance->RocketPool, second, Quaternion::Euler(0, 180, 0));
    // The pool's first slot is free again, so the same rocket comes back; without that the test
    // would prove nothing about reuse.
    ASSERT_EQ(&again, &rocket);
    again.Fire(30, second.GetComponent<Collider>());
    engine.Frames(60);
    // One hit each: the first vessel loses 30 now, and the second keeps the 70 it had, since its
    // own shot leaves it alone.
    EXPECT_EQ(first.GetComponent<Health>()->currHealth, 70);
    EXPECT_EQ(second.GetComponent<Health>()->currHealth, 70);
}

TEST_F(Rockets, ARocketThatHitsNothingExplodesWhereItsLifeEnds) {
    GameObject& launcher = Vessel("launcher", {0, 0, 0});
    auto& rocket =
        Load<Projectile>(PoolManager::instance->RocketPool, launcher, Quaternion::identity());
    rocket.maxLifeSpan = 0.5f;
    rocket.Fire(30, launcher.GetComponent<Collider>());
    // 24 frames are 0.48 s, just short of the 0.5 s life; two more make 0.52 s.
    engine.Frames(24);
    ASSERT_TRUE(rocket.gameObject().activeSelf());
    engine.Frames(2);
    ASSERT_FALSE(rocket.gameObject().activeSelf());
    ASSERT_EQ(BlastsShown(), 1);
    // The comparison is exact, because the blast takes the rocket's own position and the rocket no
    // longer moves once it is inactive.
    EXPECT_EQ(FirstBlast()->transform().position(), rocket.transform().position());
}

TEST_F(Rockets, ARocketAgainstSomethingWithoutHealthJustExplodes) {
    GameObject& launcher = Vessel("launcher", {0, 0, 0});
    GameObject& rock = GameObject::Create("rock");
    rock.transform().SetPosition({0, 0, 8});
    // The rock has neither a body nor hit points, so the rocket has to cope with finding no health
    // to reduce.
    rock.AddComponent<BoxCollider>().SetSize({4, 4, 2});
    auto& rocket =
        Load<Projectile>(PoolManager::instance->RocketPool, launcher, Quaternion::identity());
    rocket.Fire(30, launcher.GetComponent<Collider>());
    engine.Frames(60);
    EXPECT_FALSE(rocket.gameObject().activeSelf());
    EXPECT_EQ(BlastsShown(), 1);
    EXPECT_EQ(launcher.GetComponent<Health>()->currHealth, 100);
}

// The contact is with the deck, which has no health of its own. The damage has to be looked up on
// the object that carries the body, and 100 - 25 leaves 75.
TEST_F(Rockets, DamageGoesToTheStruckBodysObjectNotToItsPart) {
    GameObject& launcher = Vessel("launcher", {0, 0, -10});
    // A hull whose collider sits on a child object; its hit points are on the body's object.
    GameObject& hull = GameObject::Create("hull");
    auto& body = hull.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(1000.0f);
    hull.AddComponent<Health>();
    GameObject& deck = GameObject::Create("deck");
    deck.transform().SetParent(&hull.transform());
    deck.AddComponent<BoxCollider>().SetSize({4, 4, 2});
    auto& rocket =
        Load<Projectile>(PoolManager::instance->RocketPool, launcher, Quaternion::identity());
    rocket.Fire(25, launcher.GetComponent<Collider>());
    engine.Frames(60);
    EXPECT_EQ(hull.GetComponent<Health>()->currHealth, 75);
}

TEST_F(Rockets, AMissileHomesOnItsTargetAndFliesStraightOnceTheTargetIsGone) {
    GameObject& launcher = Vessel("launcher", {0, 0, 0});
    GameObject& quarry = Vessel("quarry", {15, 0, 30});
    auto& homing =
        Load<Missile>(PoolManager::instance->MissilePool, launcher, Quaternion::identity());
    homing.turningSpeed = 2.0f;
    // Fired before the twin is loaded, so that the pool's first missile is in use and the second
    // one is handed out.
    homing.Fire(&quarry.transform(), 40, launcher.GetComponent<Collider>());

    // A twin whose target is destroyed once it is on its way, before it could steer.
    GameObject& decoy = Vessel("decoy", {-15, 0, 30});
    // The decoy lies 25 m to the right of this launcher, so any steering towards it would show as
    // a growing x.
    GameObject& other = Vessel("other launcher", {-40, 0, 0});
    auto& blind = Load<Missile>(PoolManager::instance->MissilePool, other, Quaternion::identity());
    blind.turningSpeed = 2.0f;
    blind.Fire(&decoy.transform(), 40, other.GetComponent<Collider>());
    // The missile keeps flying with a target that no longer exists, and must notice that before
    // its first steering step.
    Destroy(decoy);
    engine.Frames(1, 0.0);  // the end of a frame without a physics step

    engine.Frames(15);
    EXPECT_GT(homing.transform().forward().x, 0.1f) << "turning towards the quarry";
    EXPECT_NEAR(blind.transform().position().x, -40.0f, 1e-3f);
    EXPECT_NEAR(blind.transform().forward().x, 0.0f, 1e-4f);
    // With the 15 frames before, this is 2.7 s, longer than the missile lives, so the hit has
    // happened by now if it happens at all.
    engine.Frames(120);
    EXPECT_EQ(quarry.GetComponent<Health>()->currHealth, 60);
}

// The drag goes from the lowest to the highest value with the rightward part of the direction of
// travel, and a leftward part counts as 0. Only direction matters, not speed: (2, 0, 2) has a
// rightward part of 0.707, which gives 0.1 + 0.8 * 0.707 = 0.666.
TEST_F(Rockets, AMissilesDragRisesOnlyWithDriftToTheRight) {
    GameObject& launcher = Vessel("launcher", {0, 0, 0});
    GameObject& quarry = Vessel("quarry", {0, 0, 100});
    struct Case {
        Vector3 velocity;
        float drag;
    } cases[] = {{{3, 0, 0}, 0.9f}, {{-3, 0, 0}, 0.1f}, {{2, 0, 2}, 0.1f + 0.8f * 0.70710678f}};
    for (const Case& c : cases) {
        auto& missile =
            Load<Missile>(PoolManager::instance->MissilePool, launcher, Quaternion::identity());
        missile.minDrag = 0.1f;
        missile.maxDrag = 0.9f;
        // Without thrust the velocity set below is not bent forward before the drag is worked out.
        missile.propulsiveForce = 0.0f;
        missile.Fire(&quarry.transform(), 1, launcher.GetComponent<Collider>());
        engine.Frames(1);  // its start binds the body
        missile.rb->SetVelocity(c.velocity);
        missile.rb->SetAngularVelocity(Vector3::zero());
        // Facing the world's forward, the missile has its right along x, so the table's velocities
        // can be read directly as drift.
        missile.transform().SetRotation(Quaternion::identity());
        engine.Frames(1);
        EXPECT_NEAR(missile.rb->drag(), c.drag, 1e-3f);
        // Puts the missile back, so that three rows get by with a pool of two.
        missile.gameObject().SetActive(false);
    }
}

// Calls the collision handler directly with a made-up contact, which allows impulses that physics
// would not produce. 12.5 * 2 gives 25, and 0.4 * 2 = 0.8 is cut to 0. 1e12 * 2 does not fit an
// int and is held at the largest one.
TEST_F(Rockets, RammingDealsTheImpulseTimesTheDamageAmountRoundedTowardsZero) {
    GameObject& hull = GameObject::Create("hull");
    hull.AddComponent<BoxCollider>();
    auto& health = hull.AddComponent<Health>();
    health.maxHealth = 1000;
    GameObject& ram = GameObject::Create("ram");
    auto& damager = ram.AddComponent<ColliisionDamager>();
    damager.damageAmt = 2.0f;
    engine.Frames(1);

    struct Case {
        float impulse;
        int damage;
    } cases[] = {{12.5f, 25}, {0.4f, 0}, {1e12f, 2147483647}};
    for (const Case& c : cases) {
        // The largest blow would otherwise leave no health for another row.
        health.ResetHealth();
        // Starts at -1 so that a reported damage of 0 can be told from no report at all.
        int reported = -1;
        const EventToken token =
            health.onDamage.AddListener([&](int amount) { reported = amount; });
        Collider& hullCollider = *hull.GetComponent<Collider>();
        damager.OnCollisionEnter(
            Collision{hullCollider, hullCollider, nullptr, {0, c.impulse, 0}, {}, {}, {}});
        EXPECT_EQ(reported, c.damage) << "a light touch still counts as a damage of 0";
        // The listener refers to a variable of this pass of the loop, so it must be gone before
        // the pass ends.
        health.onDamage.RemoveListener(token);
    }
}

// The hull has no body and does not give way, so the ram's whole momentum goes into the blow. 30
// frames are 0.6 s, or 3 m at 5 m/s, more than the 2.05 m between the two centres.
TEST_F(Rockets, RammingInTheWorldUsesTheImpulseOfTheBlow) {
    GameObject& hull = GameObject::Create("hull");
    hull.AddComponent<BoxCollider>().SetSize({1, 4, 4});
    auto& health = hull.AddComponent<Health>();
    GameObject& ram = GameObject::Create("ram");
    ram.transform().SetPosition({-2.05f, 0, 0});
    ram.AddComponent<BoxCollider>();
    auto& body = ram.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    body.SetVelocity({5, 0, 0});
    ram.AddComponent<ColliisionDamager>().damageAmt = 3.0f;
    engine.Frames(30);
    // About 10 N·s stop the 2 kg ram at 5 m/s: about 30 hit points.
    EXPECT_NEAR(100 - health.currHealth, 30, 3);
}

}  // namespace
