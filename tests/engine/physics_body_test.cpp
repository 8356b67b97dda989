// Rigid bodies stepped by the real Bullet world: force modes, drag, gravity,
// constraints, pose requests, teleports, sleep, and bodies that come and go.
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how single rigid bodies answer forces, drag, gravity, constraints and pose changes, by
// comparing simulated values with hand-computed ones. A test makes a ball, sets it up, issues
// requests between steps, then lets Steps run the world before it reads velocity or pose. Ball
// switches off gravity and angular drag, so a test turns on just the effect it measures. Each step
// lasts 0.02 s, and the expected numbers are built on that length.
class PhysicsBodies : public ::testing::Test {
protected:
    // A 1 m sphere body far from everything, without gravity.
    Rigidbody& Ball(Vector3 position = {}, float mass = 1.0f) {
        GameObject& object = GameObject::Create("ball");
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>();
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        // Spin tests expect no damping factor, so this must stay zero here; the angular drag test
        // sets its own value afterwards.
        body.SetAngularDrag(0.0f);
        return body;
    }
    // One physics step per frame.
    void Steps(int count) { engine.Frames(count, 0.02); }

    TestEngine engine;
};

// Force and Impulse divide by the mass, Force and Acceleration multiply by the step length. For a
// push of 4 on 2 kg that gives 0.04, 0.08, 2 and 4 m/s, so two swapped modes cannot both pass.
TEST_F(PhysicsBodies, EachForceModeChangesTheVelocityByItsOwnRule) {
    // 2 kg, a push of 4 along z for one 0.02 s step.
    struct Case {
        ForceMode mode;
        float expected;  // m/s after the step
    } cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    // Each case puts its ball 10 m further along x, at 10, 20, 30 and 40, clear of where the
    // earlier ones were.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = Ball({x += 10.0f, 0, 0}, 2.0f);
        Steps(1);
        body.AddForce({0, 0, 4}, c.mode);
        EXPECT_EQ(body.velocity(), Vector3::zero()) << "forces wait for the step";
        Steps(1);
        EXPECT_NEAR(body.velocity().z, c.expected, 1e-4f);
        // No new push is made before this step. If the accumulated force were kept, the Force case
        // would read 0.08 instead of 0.04.
        Steps(1);
        EXPECT_NEAR(body.velocity().z, c.expected, 1e-4f) << "a push lasts one step";
        Destroy(body.gameObject());
    }
}

// VelocityChange leaves out mass, inertia and step length, so only the rotation from own to world
// axes can alter the numbers. The 90° yaw turns own +z into world +x and own +x into world −z.
TEST_F(PhysicsBodies, RelativeForcesAndTorquesFollowTheBodysOwnAxes) {
    Rigidbody& body = Ball();
    body.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // forward is world +x
    Steps(1);
    body.AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    body.AddRelativeTorque({1, 0, 0},
                           ForceMode::VelocityChange);  // about the own right axis: world −z
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().z, -1.0f, 1e-4f);
}

TEST_F(PhysicsBodies, ATorqueTurnsByTheInverseInertiaAndTheMassFreeModesDoNot) {
    // A solid sphere of 2 kg and radius 0.5 m: I = 2/5 m r² = 0.2 kg·m².
    Rigidbody& body = Ball({}, 2.0f);
    Steps(1);
    // Called without a mode, the torque acts like a force over one step: 1 / 0.2 × 0.02 = 0.1
    // rad/s.
    body.AddTorque({0, 1, 0});
    Steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 1.0f / 0.2f * 0.02f, 1e-3f);
    // Adds 2 × 0.02 = 0.04 rad/s to reach 0.14. Dividing by the inertia here as well would give
    // 0.3.
    body.AddTorque({0, 2, 0}, ForceMode::Acceleration);
    Steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 0.1f + 2.0f * 0.02f, 1e-3f);
}

// Every step multiplies the velocity by 1 − drag × 0.02, floored at zero. A drag of 0.5 gives a
// factor of 0.99, and after ten steps 10 m/s has become about 9.04.
TEST_F(PhysicsBodies, DragScalesTheVelocityEveryStepAndStopsAtZero) {
    struct Case {
        float drag;
        int steps;
        float expected;
    } cases[] = {
        {0.0f, 10, 10.0f},
        {0.5f, 10, 10.0f * std::pow(1.0f - 0.5f * 0.02f, 10.0f)},
        {100.0f, 1, 0.0f},  // 1 − 100 × 0.02 is below zero: the body stops, it does not reverse
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        Rigidbody& body = Ball({x += 10.0f, 0, 0});
        body.SetDrag(c.drag);
        body.SetVelocity({10, 0, 0});
        Steps(c.steps);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-3f);
        Destroy(body.gameObject());
    }
}

// With a drag of 1 the factor is 0.98 per step, so 2 rad/s falls to about 1.81 after five steps.
TEST_F(PhysicsBodies, AngularDragSlowsTheSpinTheSameWay) {
    Rigidbody& body = Ball();
    body.SetAngularDrag(1.0f);
    body.SetAngularVelocity({0, 2, 0});
    Steps(5);
    EXPECT_NEAR(body.angularVelocity().y, 2.0f * std::pow(0.98f, 5.0f), 1e-3f);
}

TEST_F(PhysicsBodies, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody& falling = Ball({0, 0, 0});
    falling.SetUseGravity(true);
    Rigidbody& floating = Ball({10, 0, 0});
    // 50 steps make one second, so the speed gained equals the gravity constant.
    Steps(50);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-2f);
    // Moving in discrete steps ends about 0.1 m away from the exact 4.905 m fall, hence the wide
    // tolerance.
    EXPECT_NEAR(falling.transform().position().y, -9.81f * 0.5f, 0.15f);
    EXPECT_EQ(floating.velocity(), Vector3::zero());
    EXPECT_EQ(floating.transform().position(), Vector3(10, 0, 0));
}

// Gravity pulls on the frozen y axis and a torque on all three rotation axes, while x is left
// free: 25 steps at 1 m/s must still carry the body 0.5 m.
TEST_F(PhysicsBodies, FrozenAxesNeitherMoveNorTurn) {
    Rigidbody& body = Ball();
    body.SetUseGravity(true);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
    body.SetVelocity({1, 0, 0});
    body.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Steps(25);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(body.transform().position().x, 0.5f, 1e-3f) << "free axes still move";
    EXPECT_EQ(body.angularVelocity(), Vector3::zero());
    EXPECT_LT(Quaternion::Angle(body.transform().rotation(), Quaternion::identity()), 1e-3f);
}

TEST_F(PhysicsBodies, PoseRequestsWaitForTheNextStepAndTheLastOneWins) {
    Rigidbody& body = Ball();
    Steps(1);
    body.MovePosition({5, 0, 0});
    body.MovePosition({3, 0, 0});
    body.MoveRotation(Quaternion::Euler(0, 90, 0));
    // Reading the transform before the step shows the requests are only stored so far.
    EXPECT_EQ(body.transform().position(), Vector3::zero());
    Steps(1);
    // The second request replaces the first: x is 3, neither 5 nor the sum 8.
    EXPECT_NEAR(body.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body.position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(body.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.0f,
                0.1f);
}

TEST_F(PhysicsBodies, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody& body = Ball();
    body.SetVelocity({1, 0, 0});
    Steps(5);
    // The jump replaces the simulated position of about 0.1. The next step then moves on from 100
    // by 1 × 0.02, and the 100 m jump must not show up as speed.
    body.transform().SetPosition({100, 0, 0});
    Steps(1);
    EXPECT_NEAR(body.transform().position().x, 100.02f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBodies, ABodyNeverFallsAsleep) {
    // Resting on a floor for far longer than Bullet's sleep delay.
    GameObject& floor = GameObject::Create("floor");
    // The floor's top lies at −1 + 0.5 = −0.5, exactly under the 0.5 m ball, so the ball starts at
    // rest on it.
    floor.transform().SetPosition({0, -1, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(true);
    Steps(300);
    // The ball has to be at rest first, otherwise its later movement would say nothing about
    // sleep.
    ASSERT_NEAR(body.velocity().magnitude(), 0.0f, 0.05f);
    // Bullet does not wake a sleeping body when a force is applied, so a body that had dozed off
    // would stay put.
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_GT(body.transform().position().x, 0.1f);
}

TEST_F(PhysicsBodies, ABodyAddedOrRemovedAtRunTimeTakesOrGivesBackTheObjectsColliders) {
    // Loose wreckage: a static collider until it gets a body, static again without it.
    GameObject& wreck = GameObject::Create("wreck");
    auto& collider = wreck.AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);

    auto& body = wreck.AddComponent<Rigidbody>();
    body.SetUseGravity(true);
    Steps(10);
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    EXPECT_LT(wreck.transform().position().y, -0.05f);

    // One step runs before the resting height is read, so the removal has taken effect by then.
    // From there the height must match exactly, since a static object does not drift.
    Destroy(body);
    Steps(1);
    const float restingHeight = wreck.transform().position().y;
    Steps(10);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_EQ(wreck.transform().position().y, restingHeight);
}

TEST_F(PhysicsBodies, AnInactiveBodyKeepsItsVelocityForItsNextUse) {
    Rigidbody& body = Ball();
    body.SetVelocity({2, 0, 0});
    Steps(5);
    body.gameObject().SetActive(false);
    const Vector3 parked = body.transform().position();
    Steps(5);
    EXPECT_EQ(body.transform().position(), parked) << "it does not move while inactive";
    body.gameObject().SetActive(true);
    // One step at the kept 2 m/s adds 0.04 m to the parked position; a lost velocity would add
    // nothing.
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body.transform().position().x, parked.x + 0.04f, 1e-4f);
}

}  // namespace
