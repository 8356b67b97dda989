// What the sea missions lean on, through the real Bullet world: swept fast
// bodies, kinematic bodies, the layer matrix, collision stays and exits, the
// own collider a callback concerns, point forces and sphere queries.
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Counts what one object hears, and keeps the last collision's details.
class Listener : public Component {
public:
    int triggerEnters = 0;
    int triggerExits = 0;
    int collisionEnters = 0;
    int collisionStays = 0;
    int collisionExits = 0;
    // Holds addresses for comparing with a known collider; they do not keep the colliders alive.
    std::vector<const Collider*> ownTriggerColliders;  // thisCollider of each trigger enter
    // Normal, point and relative velocity are copied during the callback and overwritten by the
    // next collision enter.
    Vector3 normal;
    Vector3 point;
    Vector3 relativeVelocity;

    void OnTriggerEnter(const TriggerContact& contact) override {
        ++triggerEnters;
        ownTriggerColliders.push_back(&contact.thisCollider);
    }
    void OnTriggerExit(const TriggerContact&) override { ++triggerExits; }
    void OnCollisionEnter(const Collision& collision) override {
        ++collisionEnters;
        normal = collision.normal;
        point = collision.point;
        relativeVelocity = collision.relativeVelocity;
    }
    void OnCollisionStay(const Collision&) override { ++collisionStays; }
    void OnCollisionExit(const Collision&) override { ++collisionExits; }
};

// Checks the contact, body and query behaviour that fast, towed and compound objects depend on.
// Box makes a static object with a Listener, and Body turns it into a moving one without gravity.
// Tests run frames of one 0.02 s step and then read the counters and the last collision's details
// through Heard. Further component types on the same object show that every listener there gets
// its callback.
class PhysicsMissions : public ::testing::Test {
protected:
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        object.AddComponent<Listener>();
        return object;
    }
    Rigidbody& Body(GameObject& object, Vector3 velocity = {}) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return body;
    }
    // Dereferences at once, so the object must carry a Listener. Box adds one; objects created
    // directly need their own.
    static Listener& Heard(GameObject& object) { return *object.GetComponent<Listener>(); }

    TestEngine engine;
};

// At 300 m/s a step covers 6 m, while rocket and hull together overlap along only 1.3 m. Testing
// positions at the end of each step would miss most shots, so the path between them has to be
// swept.
TEST_F(PhysicsMissions, ASmallFastBodyNeverPassesAHullOrATriggerUnseen) {
    // A 0.15 m rocket against a 1 m hull, from 20 starting points spread over a step's travel.
    // With many triggers in the scene the sweep finds them through the broadphase.
    struct Case {
        float speed;  // m/s
        bool trigger;
        int farTriggers;
    } cases[] = {{50, false, 0}, {100, false, 0}, {300, false, 0},
                 {100, true, 0}, {300, true, 0},  {300, true, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.trigger ? " trigger" : " hull") + " among " +
                     std::to_string(c.farTriggers));
        std::vector<GameObject*> far;
        far.reserve(static_cast<std::size_t>(c.farTriggers));
        for (int i = 0; i < c.farTriggers; ++i) {
            // Placed 50 m above the line of fire and 3 m apart: they add to the number of triggers
            // without ever being hit.
            far.push_back(&Box("far", {static_cast<float>(i) * 3.0f, 50, 0}, {1, 1, 1}, true));
        }
        GameObject& hull = Box("hull", {0, 0, 0}, {1, 1, 1}, c.trigger);
        int hits = 0;
        for (int shot = 0; shot < 20; ++shot) {
            GameObject& rocket = GameObject::Create("rocket");
            // Shifts the start by a twentieth of a step's travel per shot, 0.3 m at 300 m/s, so
            // the hull lies at a different part of the step each time.
            const float phase = c.speed * 0.02f * static_cast<float>(shot) / 20.0f;
            rocket.transform().SetPosition({-20.0f - phase, 0, 0});
            rocket.AddComponent<SphereCollider>().SetRadius(0.15f);
            Body(rocket, {c.speed, 0, 0});
            rocket.AddComponent<Listener>();
            // Enough frames for about 40 m plus three more steps. At 300 m/s that is 6 + 3 = 9
            // frames or 54 m, which carries a rocket from −20 well past the hull, so a trigger
            // exit is seen too.
            engine.Frames(static_cast<int>(40.0f / (c.speed * 0.02f)) + 3);
            const Listener& heard = Heard(rocket);
            // A trigger must give exactly one enter and one exit, even if the rocket crosses it
            // within a single step. A solid hull must give exactly one collision.
            const bool hit = c.trigger ? heard.triggerEnters == 1 && heard.triggerExits == 1
                                       : heard.collisionEnters == 1;
            hits += hit ? 1 : 0;
            if (!c.trigger) {
                EXPECT_LT(rocket.transform().position().x, 0.0f) << "stopped at the hull";
            }
            Destroy(rocket);
            engine.Frames(1);
        }
        EXPECT_EQ(hits, 20);
        Destroy(hull);
        for (GameObject* object : far) Destroy(*object);
        engine.Frames(1);
    }
}

// A game's zone type built on a shared base that listens for it.
class ZoneBase : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(const TriggerContact&) override { ++enters; }
};
// Overrides nothing itself; the enter callback is reached only through its base.
class HealingZone : public ZoneBase {};
// Overrides the exit alone, so the contact's enter must not be needed for it to be heard.
class ExitOnly : public Component {
public:
    int exits = 0;
    void OnTriggerExit(const TriggerContact&) override { ++exits; }
};

// The zone carries three listening components and each has to be told. The boat covers 12 m in 60
// frames, from −3 to 9, and so enters and leaves the zone once.
TEST_F(PhysicsMissions, ACallbackIsHeardWhetherTheTypeOrOneOfItsBasesOverridesIt) {
    GameObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& healing = zone.AddComponent<HealingZone>();
    auto& exitOnly = zone.AddComponent<ExitOnly>();
    GameObject& boat = Box("boat", {-3, 0, 0}, {1, 1, 1});
    Body(boat, {10, 0, 0});
    engine.Frames(60);
    EXPECT_EQ(healing.enters, 1);
    EXPECT_EQ(exitOnly.exits, 1);
    EXPECT_EQ(Heard(zone).triggerEnters, 1);
}

TEST_F(PhysicsMissions, AKinematicBodyGoesWhereItIsMovedRaisesTriggersAndPushesWithItsVelocity) {
    // A tied whale towed through a healing zone into a drifting boat.
    GameObject& zone = Box("zone", {3, 0, 0}, {2, 2, 2}, true);
    GameObject& whale = Box("whale", {0, 0, 0}, {1, 1, 1});
    Rigidbody& towed = Body(whale);
    towed.SetIsKinematic(true);
    GameObject& boat = Box("boat", {8, 0, 0}, {1, 1, 1});
    Rigidbody& drifting = Body(boat);
    Vector3 target = Vector3::zero();
    for (int step = 0; step < 60; ++step) {
        // The target is an absolute position, moved on by 0.2 m per 0.02 s step. The whale
        // overlaps the zone from 1.5 to 4.5 and meets the boat at 7, before the tow ends at 12.
        target.x += 0.2f;  // 10 m/s
        towed.MovePosition(target);
        engine.Frames(1);
        if (step == 5) {
            // No velocity was ever set on the whale: the 10 m/s come from the distance moved per
            // step. At step 5 it is at 1.2, still short of the zone.
            EXPECT_NEAR(towed.velocity().x, 10.0f, 1e-3f);
            EXPECT_NEAR(whale.transform().position().x, target.x, 1e-4f);
        }
    }
    EXPECT_EQ(Heard(zone).triggerEnters, 1);
    EXPECT_EQ(Heard(zone).triggerExits, 1);
    EXPECT_EQ(Heard(boat).collisionEnters, 1);
    // The relative velocity is the other side's minus the receiver's own, here 10 − 0.
    EXPECT_NEAR(Heard(boat).relativeVelocity.x, 10.0f, 0.5f) << "the whale's velocity at the blow";
    EXPECT_GT(drifting.velocity().x, 5.0f) << "rammed for real";
    EXPECT_NEAR(whale.transform().position().x, target.x, 1e-4f) << "not pushed back";
}

TEST_F(PhysicsMissions, TheLayerMatrixKeepsLayersApartWhileRaysStillFindThem) {
    const int water = LayerMask::NameToLayer("Water");
    GameObject& sea = Box("sea", {0, -1, 0}, {100, 1, 100});
    sea.SetLayer(water);
    Physics::IgnoreLayerCollision(water, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, water));
    GameObject& hull = Box("hull", {0, 0, 0}, {1, 1, 1});
    // The hull's bottom already touches the sea's top at −0.5. If the layers still collided it
    // would be held there; instead it sinks 2 × 0.4 = 0.8 m in 20 steps.
    Body(hull, {0, -2, 0});
    GameObject& birdZone = Box("bird zone", {20, 0, 0}, {4, 4, 4}, true);
    birdZone.SetLayer(9);
    Physics::IgnoreLayerCollision(9, 0);
    Body(Box("boat", {20, 0, 0}, {1, 1, 1}));

    engine.Frames(20);

    EXPECT_EQ(Heard(hull).collisionEnters, 0);
    EXPECT_NEAR(hull.transform().position().y, -0.8f, 1e-3f) << "dived into the sea unhindered";
    EXPECT_EQ(Heard(birdZone).triggerEnters, 0) << "bird triggers hear only birds";
    RaycastHit hit;
    // The ray uses its own mask and takes no notice of the layer matrix. The same ray limited to
    // layer 0 finds nothing below it.
    EXPECT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 50.0f, 1u << water))
        << "the pointer's sea point";
    EXPECT_EQ(&hit.collider->gameObject(), &sea);
    EXPECT_FALSE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 50.0f, 1u << 0));

    // Undone, the pair touches again.
    Physics::IgnoreLayerCollision(9, 0, false);
    engine.Frames(2);
    EXPECT_EQ(Heard(birdZone).triggerEnters, 1);
}

TEST_F(PhysicsMissions, ACollisionStaysWhileTouchingAndExitsOnceWithPointAndNormal) {
    GameObject& deck = Box("deck", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = Box("crate", {0, 1.0f, 0}, {1, 1, 1});
    // Added directly and not through Body, which would switch gravity off.
    Rigidbody& body = crate.AddComponent<Rigidbody>();  // falls 0.5 m onto the deck
    // The fall takes about 0.32 s, or 16 steps, which leaves some 24 of the 40 for resting
    // contact. The crate lands at about 3.1 m/s.
    engine.Frames(40);
    const Listener& heard = Heard(crate);
    ASSERT_EQ(heard.collisionEnters, 1);
    // The normal points towards the receiver, so crate and deck see opposite signs.
    EXPECT_NEAR(heard.normal.y, 1.0f, 1e-3f) << "the deck pushes the crate up";
    EXPECT_NEAR(heard.point.y, 0.0f, 0.05f);
    EXPECT_GT(heard.relativeVelocity.y, 2.5f) << "the deck, seen from the falling crate, rises";
    EXPECT_GT(heard.collisionStays, 20) << "resting on the deck";
    EXPECT_EQ(heard.collisionExits, 0);
    EXPECT_NEAR(Heard(deck).normal.y, -1.0f, 1e-3f);

    // In the 0.2 s that follow the crate rises about 0.8 m and has not yet come down again, so
    // there is one exit and no new contact.
    body.SetVelocity({0, 5, 0});
    engine.Frames(10);
    EXPECT_EQ(heard.collisionExits, 1);
    EXPECT_EQ(Heard(deck).collisionExits, 1);
}

TEST_F(PhysicsMissions, ACallbackNamesTheReceiversOwnColliderSoAChildsVolumeCanBeToldApart) {
    // A ship's own targeting range on its root, a launcher's range on a child.
    GameObject& ship = Box("ship", {0, 0, 0}, {1, 1, 1});
    Body(ship);
    auto& range = ship.AddComponent<SphereCollider>();
    range.SetRadius(3.0f);
    range.SetTrigger(true);
    GameObject& launcher = GameObject::Create("launcher");
    // The launcher has neither body nor Listener. As a child it belongs to the ship's body, and
    // its contacts are reported to the ship.
    launcher.transform().SetParent(&ship.transform());
    auto& launcherRange = launcher.AddComponent<SphereCollider>();
    launcherRange.SetRadius(10.0f);
    launcherRange.SetTrigger(true);
    // The near face at 5.5 lies outside the ship's 3 m range and inside the launcher's 10 m.
    Box("whale", {6, 0, 0}, {1, 1, 1});  // inside the launcher's range only

    engine.Frames(2);

    const Listener& heard = Heard(ship);
    // Must hold before front() is read, which is undefined on an empty vector. A count of one also
    // shows that the ship's own box inside the ranges is not reported.
    ASSERT_EQ(heard.triggerEnters, 1) << "the body's object hears its child's volume";
    EXPECT_EQ(heard.ownTriggerColliders.front(), &launcherRange);
}

TEST_F(PhysicsMissions, AForceAtAPointPushesAndTurnsAndPointVelocityFollowsTheSpin) {
    GameObject& hull = Box("hull", {0, 0, 0}, {2, 2, 2});
    Rigidbody& body = Body(hull);
    // Body leaves angular drag at its default, which would slow the spin being measured.
    body.SetAngularDrag(0.0f);
    engine.Frames(1);
    // An impulse along +z on the hull's +x side: forward, and a turn about −y... by the right-hand
    // rule.
    body.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    engine.Frames(1);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-3f);
    EXPECT_LT(body.angularVelocity().y, -0.1f);
    // The velocity at a point is the body's own plus spin × arm. For an arm of 1 along x the z
    // part is velocity.z − spin.y, so with a negative spin this side moves faster than the centre.
    const Vector3 atSide = body.GetPointVelocity(body.position() + Vector3{1, 0, 0});
    const Vector3 spin = body.angularVelocity();
    EXPECT_NEAR(atSide.z, body.velocity().z - spin.y, 1e-4f);
}

TEST_F(PhysicsMissions, SphereQueriesFindSolidCollidersOnTheirLayersOnly) {
    GameObject& near = Box("near", {0, 0, 5}, {1, 1, 1});
    GameObject& beside =
        Box("beside", {0.9f, 0, 9}, {1, 1, 1});  // a ray misses, a 0.5 m sphere not
    Box("zone", {0, 0, 2}, {1, 1, 1}, true);
    GameObject& wave = Box("wave", {0, 0, -3}, {1, 1, 1});
    wave.SetLayer(LayerMask::NameToLayer("Water"));

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(&hit.collider->gameObject(), &near) << "triggers are passed";
    // The distance is how far the sphere's centre travels: the near face at 4.5 minus the radius
    // of 0.5.
    EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
    Destroy(near);
    // The frame completes the removal, so the second cast can reach the box behind. That box
    // begins at x = 0.4, within the sphere's 0.5 m.
    engine.Frames(1);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(&hit.collider->gameObject(), &beside);

    std::vector<Ref<Collider>> found;
    found.reserve(4);
    Physics::OverlapSphere({0, 0, 0}, 4.0f, found);
    ASSERT_EQ(found.size(), 1u) << "the zone is a trigger";
    EXPECT_EQ(&found[0]->gameObject(), &wave);
    // The call replaces the vector's contents: the wave found before has to be gone.
    Physics::OverlapSphere({0, 0, 0}, 4.0f, found, 1u << 0);
    EXPECT_TRUE(found.empty()) << "the wave is on the water layer";
}

}  // namespace
