// Contacts through the real Bullet world: trigger enter/stay/exit, collision
// enter with its impulse, silent leaving, order, and ignored pairs.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes every contact callback as "<object>:<Kind>:<other object>".
class ContactProbe : public Component {
public:
    // Points to the journal shared by the probes of a test, so lines from different objects keep
    // their relative order. While null, nothing is written but the fields below are still filled.
    Journal* journal = nullptr;
    std::vector<Collision> collisions;  // only valid for reading impulse and bodies right away
    // Overwritten by each collision enter, so it describes the latest one.
    Vector3 lastImpulse;
    // Null before the first collision, and also when the other side has no body; collisionCount
    // tells the two apart.
    Rigidbody* lastOtherBody = nullptr;
    int collisionCount = 0;

    void OnTriggerEnter(const TriggerContact& contact) override {
        Note("TriggerEnter", contact.collider);
    }
    void OnTriggerStay(const TriggerContact& contact) override {
        Note("TriggerStay", contact.collider);
    }
    void OnTriggerExit(const TriggerContact& contact) override {
        Note("TriggerExit", contact.collider);
    }
    void OnCollisionEnter(const Collision& collision) override {
        ++collisionCount;
        lastImpulse = collision.impulse;
        lastOtherBody = collision.rigidbody;
        Note("CollisionEnter", collision.collider);
    }

private:
    // The first name is that of the object holding the probe, not of the collider that was
    // touched. A hit on a child's collider heard by its parent therefore starts with the parent's
    // name.
    void Note(const char* kind, const Collider& other) {
        if (journal) journal->push_back(name() + ":" + kind + ":" + other.name());
    }
};

// Compares whole lines, so object names, kind and direction must all match; an unheard callback
// counts as zero.
int Count(const Journal& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

// Checks which contact callbacks arrive, how often and in what order. Box builds an object with a
// collider and a ContactProbe wired to the shared journal; it stays static until Mover gives it a
// body. A test arranges such objects, runs frames of one 0.02 s step each, then counts journal
// lines or reads a probe's saved details. At least one side of a pair needs a body for anything to
// be reported.
class PhysicsContacts : public ::testing::Test {
protected:
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        object.AddComponent<ContactProbe>().journal = &journal;
        return object;
    }
    // A body without gravity, sent along `velocity`.
    Rigidbody& Mover(GameObject& object, Vector3 velocity, float mass = 1.0f) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(mass);
        body.SetVelocity(velocity);
        return body;
    }

    TestEngine engine;
    Journal journal;
};

// The centres must be closer than 1 + 0.5 = 1.5 m to overlap. From −3 at 5 m/s the boat enters at
// 0.3 s and leaves at 0.9 s, which is about 30 steps; the bounds on the stay count leave room for
// the edges.
TEST_F(PhysicsContacts, ATriggerIsEnteredStayedInEveryStepAndLeftOnce) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    // 5 m/s through a 2 m zone with a 1 m box: overlapping from 0.3 s to 0.9 s.
    Mover(Box("boat", {-3, 0, 0}, {1, 1, 1}), {5, 0, 0});

    engine.Frames(60);  // 1.2 s: in and out again

    EXPECT_EQ(Count(journal, "zone:TriggerEnter:boat"), 1);
    EXPECT_EQ(Count(journal, "boat:TriggerEnter:zone"), 1);
    EXPECT_EQ(Count(journal, "zone:TriggerExit:boat"), 1);
    EXPECT_EQ(Count(journal, "boat:TriggerExit:zone"), 1);
    const int stays = Count(journal, "zone:TriggerStay:boat");
    EXPECT_GE(stays, 26);
    EXPECT_LE(stays, 32);
    EXPECT_EQ(Count(journal, "boat:TriggerStay:zone"), stays);
    // Enter comes first and exit last.
    EXPECT_EQ(journal.front(), "zone:TriggerEnter:boat");
    // Both sides of a pair are told one after the other, the earlier created first, so the boat's
    // exit closes the journal.
    EXPECT_EQ(journal.back(), "boat:TriggerExit:zone");
    EXPECT_EQ(Count(journal, "zone:CollisionEnter:boat"), 0) << "a trigger is passed through";
}

TEST_F(PhysicsContacts, EveryEnterIsPairedWithOneExitWhateverHappensToTheColliders) {
    // A whale resting in a healing zone; then something happens to one of them.
    struct Case {
        const char* name;
        void (*change)(GameObject& zone, GameObject& whale);
        int zoneEnters;   // zone:TriggerEnter:whale, over the whole run
        int zoneExits;    // zone:TriggerExit:whale
        int whaleEnters;  // whale:TriggerEnter:zone
        int whaleExits;   // whale:TriggerExit:zone
    } cases[] = {
        {"body replaced",
         [](GameObject&, GameObject& whale) {
             Destroy(*whale.GetComponent<Rigidbody>());
             whale.AddComponent<Rigidbody>().SetUseGravity(false);
         },
         1, 0, 1, 0},
        {"body removed: two static colliders never touch",
         [](GameObject&, GameObject& whale) { Destroy(*whale.GetComponent<Rigidbody>()); }, 1, 1, 1,
         1},
        {"whale resized",
         [](GameObject&, GameObject& whale) {
             whale.GetComponent<BoxCollider>()->SetSize({2, 1, 2});
         },
         1, 0, 1, 0},
        {"zone resized",
         [](GameObject& zone, GameObject&) {
             zone.GetComponent<BoxCollider>()->SetSize({5, 5, 5});
         },
         1, 0, 1, 0},
        {"zone switched off and on: both hear the whale leave, and enter again",
         [](GameObject& zone, GameObject&) {
             zone.SetActive(false);
             zone.SetActive(true);
         },
         2, 1, 2, 1},
        {"zone switched off", [](GameObject& zone, GameObject&) { zone.SetActive(false); }, 1, 1, 1,
         1},
        {"whale destroyed: silent", [](GameObject&, GameObject& whale) { Destroy(whale); }, 1, 0, 1,
         0},
        {"whale swims away",
         [](GameObject&, GameObject& whale) {
             whale.transform().SetPosition({50, 0, 0});
         },
         1, 1, 1, 1},
        {"zone turned solid: the trigger contact ends, a collision begins",
         [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetTrigger(false); }, 1,
         1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
        GameObject& whale = Box("whale", {0, 0, 0}, {1, 1, 1});
        Mover(whale, {});
        Ref<GameObject> whaleRef(whale);
        engine.Frames(3);
        c.change(zone, whale);
        engine.Frames(5);

        EXPECT_EQ(Count(journal, "zone:TriggerEnter:whale"), c.zoneEnters);
        EXPECT_EQ(Count(journal, "zone:TriggerExit:whale"), c.zoneExits);
        EXPECT_EQ(Count(journal, "whale:TriggerEnter:zone"), c.whaleEnters);
        EXPECT_EQ(Count(journal, "whale:TriggerExit:zone"), c.whaleExits);
        if (std::string(c.name).starts_with("zone turned solid")) {
            EXPECT_EQ(Count(journal, "whale:CollisionEnter:zone"), 1);
        }
        if (whaleRef) Destroy(whale);
        Destroy(zone);
        engine.Frames(1);
    }
}

// Counts what is inside it, as the mission area counts the ship's colliders.
class InsideCounter : public Component {
public:
    int inside = 0;
    int lowest = 0;  // never below 0 if every exit follows its enter
    bool switchOffOnEnter = false;

    void OnTriggerEnter(const TriggerContact&) override {
        ++inside;
        if (switchOffOnEnter) gameObject().SetActive(false);
    }
    void OnTriggerExit(const TriggerContact&) override { lowest = std::min(lowest, --inside); }
};

// Two boats rest inside a trigger; something on the trigger's side is
// switched off and on again. The count follows at once as it goes, and again
// once it is back.
TEST_F(PhysicsContacts, AReceiverSwitchedOffHearsEveryColliderInsideLeaveSoItsCountNeverDrifts) {
    struct Parts {
        GameObject* zone;   // holds the trigger
        GameObject* owner;  // the counter's object: the zone or the body carrying it
        InsideCounter* counter;
    };
    const struct Case {
        const char* name;
        bool carried;  // the trigger sits on a child of a ship's body, the counter on the ship
        void (*switchOff)(const Parts& parts, bool off);
    } cases[] = {
        {"the zone's object", false,
         [](const Parts& parts, bool off) { parts.zone->SetActive(!off); }},
        {"the zone's collider alone", false,
         [](const Parts& parts, bool off) {
             parts.zone->GetComponent<Collider>()->SetEnabled(!off);
         }},
        {"the ship carrying the trigger", true,
         [](const Parts& parts, bool off) { parts.owner->SetActive(!off); }},
        {"the trigger's child alone, the ship staying on", true,
         [](const Parts& parts, bool off) { parts.zone->SetActive(!off); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = GameObject::Create("zone");
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({4, 4, 4});
        box.SetTrigger(true);
        GameObject* owner = &zone;
        if (c.carried) {
            owner = &GameObject::Create("ship");
            Mover(*owner, {}, 1000.0f);
            zone.transform().SetParent(&owner->transform());
        }
        auto& counter = owner->AddComponent<InsideCounter>();
        const Parts parts{&zone, owner, &counter};
        GameObject& first = Box("first", {-0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
        Mover(first, {});
        GameObject& second = Box("second", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
        Mover(second, {});
        engine.Frames(3);
        ASSERT_EQ(counter.inside, 2);

        c.switchOff(parts, true);
        EXPECT_EQ(counter.inside, 0) << "told as it goes, before the next step";
        engine.Frames(3);
        EXPECT_EQ(counter.inside, 0);
        c.switchOff(parts, false);
        engine.Frames(3);
        EXPECT_EQ(counter.inside, 2) << "both found again";
        EXPECT_EQ(counter.lowest, 0);

        Destroy(*owner);
        Destroy(first);
        Destroy(second);
        engine.Frames(1);
    }
}

// A receiver that switches itself off on the first enter, with a second
// collider's enter due in the same step, hears only the exit of the one it
// heard enter; and the boats, which never heard the zone begin, hear no end.
TEST_F(PhysicsContacts, AReceiverSwitchedOffInAnEnterHearsOnlyTheExitsOfWhatItHeardEnter) {
    GameObject& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& counter = zone.AddComponent<InsideCounter>();
    counter.switchOffOnEnter = true;
    Mover(Box("first", {-1, 0, 0}, {1, 1, 1}), {});
    Mover(Box("second", {1, 0, 0}, {1, 1, 1}), {});

    engine.Frames(3);

    EXPECT_FALSE(zone.activeSelf());
    EXPECT_EQ(counter.inside, 0);
    EXPECT_EQ(counter.lowest, 0) << "no exit without its enter";
    EXPECT_EQ(journal, (Journal{"zone:TriggerEnter:first", "zone:TriggerExit:first"}));
}

// A receiver of exits alone (nothing listens to the enter) still hears a
// contact end, whether the other leaves or its own object is switched off.
TEST_F(PhysicsContacts, AReceiverOfExitsAloneHearsEveryEnd) {
    struct ExitCounter : Component {
        int exits = 0;
        void OnTriggerExit(const TriggerContact&) override { ++exits; }
    };
    GameObject& zone = GameObject::Create("zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({4, 4, 4});
    box.SetTrigger(true);
    auto& counter = zone.AddComponent<ExitCounter>();
    GameObject& boat = GameObject::Create("boat");
    boat.AddComponent<BoxCollider>();
    Mover(boat, {});

    engine.Frames(3);
    boat.transform().SetPosition({50, 0, 0});
    engine.Frames(3);
    EXPECT_EQ(counter.exits, 1) << "the boat left";

    boat.transform().SetPosition({0, 0, 0});
    engine.Frames(3);
    zone.SetActive(false);
    EXPECT_EQ(counter.exits, 2) << "the zone went";
}

TEST_F(PhysicsContacts, ACollisionEnterCarriesTheOtherSideAndTheImpulseOnce) {
    // A 2 kg box at 5 m/s stops dead against a wall: 10 N·s, on each side.
    GameObject& wall = Box("wall", {0, 0, 0}, {1, 4, 4});
    // The boxes touch when the boat's centre is at −1, which is 1.05 m away. At 5 m/s that takes
    // 0.21 s, so the blow falls between two steps, not on one.
    GameObject& boat = Box("boat", {-2.05f, 0, 0}, {1, 1, 1});
    Rigidbody& body = Mover(boat, {5, 0, 0}, 2.0f);

    engine.Frames(30);

    auto& boatProbe = *boat.GetComponent<ContactProbe>();
    auto& wallProbe = *wall.GetComponent<ContactProbe>();
    EXPECT_EQ(boatProbe.collisionCount, 1) << "a resting contact does not enter again";
    EXPECT_EQ(wallProbe.collisionCount, 1);
    // Stopping 2 kg from 5 m/s takes 2 × 5 = 10 N·s; the tolerance leaves room for a slight
    // rebound.
    EXPECT_NEAR(boatProbe.lastImpulse.magnitude(), 10.0f, 1.0f);
    EXPECT_LT(boatProbe.lastImpulse.x, 0.0f) << "the wall pushes the boat back";
    // Each side receives the impulse acting on itself, so the two are equal and opposite.
    EXPECT_NEAR(wallProbe.lastImpulse.x, -boatProbe.lastImpulse.x, 1e-4f);
    EXPECT_EQ(boatProbe.lastOtherBody, nullptr) << "the wall is static";
    EXPECT_EQ(wallProbe.lastOtherBody, &body);
    EXPECT_LT(std::fabs(body.velocity().x), 0.5f);
}

TEST_F(PhysicsContacts, CallbacksOfOneStepComeInTheOrderTheCollidersWereCreated) {
    Box("first", {0, 0, 0}, {4, 4, 4}, true);
    Box("second", {0, 0, 0}, {4, 4, 4}, true);
    Mover(Box("boat", {0, 0, 0}, {1, 1, 1}), {});

    engine.Frames(1);

    // Comparing the whole journal also shows that no stay follows in the step of the enter, and
    // that the two static zones say nothing about each other although they overlap.
    EXPECT_EQ(journal, (Journal{"first:TriggerEnter:boat", "boat:TriggerEnter:first",
                                "second:TriggerEnter:boat", "boat:TriggerEnter:second"}));
}

TEST_F(PhysicsContacts, StaticCollidersNeverReportToEachOther) {
    Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    Box("rock", {0, 0, 0}, {1, 1, 1});
    engine.Frames(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContacts, AnIgnoredPairPassesThroughUntilTheChoiceIsUndone) {
    GameObject& wall = Box("wall", {0, 0, 0}, {1, 4, 4});
    GameObject& boat = Box("boat", {-2, 0, 0}, {1, 1, 1});
    Mover(boat, {5, 0, 0});
    Collider& wallCollider = *wall.GetComponent<Collider>();
    Collider& boatCollider = *boat.GetComponent<Collider>();
    // Set as wall and boat but queried as boat and wall: the order of the pair does not matter.
    Physics::IgnoreCollision(wallCollider, boatCollider);
    EXPECT_TRUE(Physics::GetIgnoreCollision(boatCollider, wallCollider));

    engine.Frames(50);  // 1 s: straight through the wall
    EXPECT_EQ(boat.GetComponent<ContactProbe>()->collisionCount, 0);
    EXPECT_GT(boat.transform().position().x, 2.0f);

    Physics::IgnoreCollision(wallCollider, boatCollider, false);
    // The boat is at about x = 3 by now. The wall should stop it near x = 1, where the two
    // half-widths meet; if it still passed through, it would end near −2.
    boat.GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
    engine.Frames(50);
    EXPECT_EQ(boat.GetComponent<ContactProbe>()->collisionCount, 1);
    EXPECT_GT(boat.transform().position().x, 0.9f) << "stopped by the wall on its way back";
}

TEST_F(PhysicsContacts, AChildsColliderMovesWithTheBodyReportsToBothObjectsAndCanBeIgnored) {
    // A ship whose hull collider sits on a child object, rammed twice by boats.
    GameObject& ship = GameObject::Create("ship");
    ship.AddComponent<ContactProbe>().journal = &journal;
    // The ship has no collider of its own, only the child's. At 1000 kg, a blow of about 5 N·s
    // changes its speed by some 0.005 m/s, so it practically stays in place.
    Mover(ship, {}, 1000.0f);
    GameObject& hull = Box("hull", {0, 0, 0}, {1, 4, 4});
    hull.transform().SetParent(&ship.transform());
    // The boats travel 2 m apart in height, so they miss each other, yet both lie within the 4 m
    // tall hull.
    GameObject& friendly = Box("friendly", {-2, 1, 0}, {1, 1, 1});
    Mover(friendly, {5, 0, 0});
    GameObject& rammer = Box("rammer", {-2, -1, 0}, {1, 1, 1});
    Mover(rammer, {5, 0, 0});
    // The choice concerns this one pair of colliders, so the other boat still hits the same hull.
    Physics::IgnoreCollision(*hull.GetComponent<Collider>(), *friendly.GetComponent<Collider>());

    engine.Frames(50);

    EXPECT_EQ(Count(journal, "hull:CollisionEnter:rammer"), 1);
    EXPECT_EQ(Count(journal, "ship:CollisionEnter:rammer"), 1) << "the body's object hears it too";
    // Seen from the rammer, the other body is the one on the parent that carries the hull.
    EXPECT_EQ(rammer.GetComponent<ContactProbe>()->lastOtherBody, ship.GetComponent<Rigidbody>());
    EXPECT_EQ(Count(journal, "hull:CollisionEnter:friendly"), 0);
    EXPECT_GT(friendly.transform().position().x, 2.0f) << "straight through the hull";
}

TEST_F(PhysicsContacts, TheLayerMatrixJudgesEachChildOfABodyAgainstBoatsOfOneSize) {
    // A ship's keel on a layer kept from boats' and its deck on theirs; the
    // two boats are alike, so their shapes may be one shared Bullet shape.
    constexpr int kKeelLayer = 9;
    GameObject& ship = GameObject::Create("ship");
    Mover(ship, {}, 1000.0f);
    // Keel and deck fill heights −1.5 to −0.5 and 0.5 to 1.5. Each boat can therefore meet only
    // one of them: low the keel, high the deck.
    GameObject& keel = Box("keel", {0, -1, 0}, {1, 1, 4});
    keel.SetLayer(kKeelLayer);
    keel.transform().SetParent(&ship.transform());
    GameObject& deck = Box("deck", {0, 1, 0}, {1, 1, 4});
    deck.transform().SetParent(&ship.transform());
    GameObject& low = Box("low", {-2, -1, 0}, {1, 1, 1});
    Mover(low, {5, 0, 0});
    GameObject& high = Box("high", {-2, 1, 0}, {1, 1, 1});
    Mover(high, {5, 0, 0});
    // Only the keel was moved off layer 0, so deck and boats still collide. A verdict taken for
    // the whole body, or remembered by shape, would treat both boats alike and fail one half of
    // the test.
    Physics::IgnoreLayerCollision(kKeelLayer, 0);

    engine.Frames(50);

    EXPECT_EQ(Count(journal, "keel:CollisionEnter:low"), 0);
    EXPECT_GT(low.transform().position().x, 2.0f) << "straight through the keel";
    EXPECT_EQ(Count(journal, "deck:CollisionEnter:high"), 1);
    EXPECT_LT(high.transform().position().x, 0.0f) << "stopped by the deck";
}

TEST_F(PhysicsContacts, ATriggerCarriedByABodyFindsStaticColliders) {
    // A finder volume on a moving ship sees a static island; the ship's own hull is not reported.
    GameObject& ship = Box("ship", {-6, 0, 0}, {1, 1, 1});
    Mover(ship, {5, 0, 0});
    // This second collider sits on the same object as the hull box and overlaps it from the start,
    // so a self-report would show up as ship:TriggerEnter:ship.
    auto& range = ship.AddComponent<SphereCollider>();
    range.SetRadius(3.0f);
    range.SetTrigger(true);
    Box("island", {0, 0, 0}, {1, 1, 1});

    // After 0.8 s the ship is at −2 and its hull ends at −1.5, short of the island's edge at −0.5,
    // so just the range has touched it.
    engine.Frames(40);  // the range reaches the island after 0.5 s

    EXPECT_EQ(Count(journal, "ship:TriggerEnter:island"), 1);
    EXPECT_EQ(Count(journal, "island:TriggerEnter:ship"), 1);
    EXPECT_EQ(Count(journal, "ship:TriggerEnter:ship"), 0);
}

}  // namespace
