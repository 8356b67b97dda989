// Vessels on real physics steps: the hull's forces, waypoint steering, the
// destroyer's patrol and attack, and death by a missile.
#include "mission/death_effect.h"
#include "mission/destroyer_ai.h"
#include "mission/enemy_ship.h"
#include "mission/fluid_dynamic_vehicle.h"
#include "mission/helicopter.h"
#include "mission/nav_mesh_vehicle.h"
#include "platform/game_object.h"
#include "ship/missile_launcher.h"
#include "ship/targeter.h"
#include "tests/support/sea_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Brinora;

// The recipe the Destroyer fixture registers under "Explosion". The two-second span leaves the
// clone time to be found alive at the end of the missile test, where a lifeRemaining above zero
// shows that the clone's own countdown was started.
GameObject& BuildExplosion() {
    GameObject& explosion = GameObject::Create("Explosion");
    explosion.AddComponent<LifeSpanObject>().maxLifeSpan = 2.0f;
    return explosion;
}

// Gives the tests one hull with fixed figures, so that expected speeds can be worked out by hand.
// A yaw of 0 points the bow to +z, and a positive yaw turns it to the right.
class Vessels : public SeaTest {
protected:
    // A hull on the water: a body without gravity that may only yaw.
    GameObject& Ship(const std::string& name, Vector3 position, float yaw = 0.0f) {
        // Hull has to bring the Rigidbody, which is dereferenced unchecked just below. The missile
        // test leans on it for a Health and a BoxCollider as well.
        GameObject& ship = Hull(name, position, 100);
        ship.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        ship.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY |
                                                       RigidbodyConstraints::FreezeRotationX |
                                                       RigidbodyConstraints::FreezeRotationZ);
        ship.GetComponent<Rigidbody>()->SetAngularDrag(1.0f);
        auto& hull = ship.AddComponent<FluidDynamicVehicle>();
        hull.speed = 4.0f;  // m/s², 8 m/s at full throttle against minDrag
        hull.turnSpeed = 2.0f;
        // Top speed is where drag balances thrust: 0.5 × 8 m/s equals the 4 m/s² of full throttle.
        hull.minDrag = 0.5f;
        hull.maxDrag = 2.0f;
        return ship;
    }
};

// Each case builds a fresh ship, lets the steering run for one frame and reads what it wrote into
// the hull. The turn is the bearing in radians held to -1..1: (-30, 10) gives atan2 = -1.25, cut
// to -1, and dead astern gives pi, cut to 1.
TEST_F(Vessels, SteeringTurnsByTheBearingInRadiansAndThrottlesByTheCurve) {
    struct Case {
        const char* name;
        Vector3 destination;  // the ship is at the origin, bow to +z
        float turn;
        // The curve is read at the x and z offsets added together, not at the straight-line
        // distance: (10, 30) counts as 40 m and gives 40 × 0.02 = 0.8, where 31.6 m would give
        // 0.63. Arriving does not zero it: (1, 2) still yields 3 × 0.02 = 0.06.
        float throttle;
        bool arrived;
    } cases[] = {
        {"straight ahead", {0, 0, 30}, 0.0f, 0.6f, false},
        {"to the right", {10, 0, 30}, std::atan2(10.0f, 30.0f), 0.8f, false},
        {"to the left, past a radian", {-30, 0, 10}, -1.0f, 0.8f, false},
        {"behind", {0, 0, -30}, 1.0f, 0.6f, false},
        {"far: the curve's throttle is clamped", {0, 0, 200}, 0.0f, 1.0f, false},
        {"within the stopping distance", {1, 0, 2}, std::atan2(1.0f, 2.0f), 0.06f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& ship = Ship("ship", {0, 0, 0});
        ship.GetComponent<Rigidbody>()->SetIsKinematic(true);  // holds still while measured
        auto& steering = ship.AddComponent<WayPointVehicleAI>();
        steering.stoppingDistance = 4.0f;
        steering.DScurve = Curve::Linear(0.0f, 0.0f, 50.0f, 1.0f);  // 0.02 a metre, held past 50
        steering.SetDestination(c.destination);
        Frames(1);
        const auto& hull = *ship.GetComponent<FluidDynamicVehicle>();
        EXPECT_NEAR(hull.turn, c.turn, 1e-4f);
        EXPECT_NEAR(hull.throttle, c.throttle, 1e-4f);
        EXPECT_EQ(steering.arrived, c.arrived);
        Destroy(ship);
        // A frame passes after the destroy, so that the next case does not start with the old hull
        // still in the same spot.
        Frames(1);
    }
}

TEST_F(Vessels, AHullAtRestSpeedsUpButDoesNotTurnUntilItMoves) {
    GameObject& ship = Ship("ship", {0, 0, 0});
    auto& hull = *ship.GetComponent<FluidDynamicVehicle>();
    auto& body = *ship.GetComponent<Rigidbody>();
    Frames(1);
    hull.throttle = 1.0f;
    hull.turn = 1.0f;
    // Full throttle for one step adds about 4 × 0.02 = 0.08 m/s, so the 0.05 below leaves room for
    // drag. The yaw rate must still be zero, because the rudder works from the speed the hull had
    // before this step.
    engine.Frames(1, 0.02);  // one physics step from rest
    EXPECT_GT(body.velocity().z, 0.05f);
    EXPECT_NEAR(body.angularVelocity().y, 0.0f, 1e-6f) << "no speed, no rudder";
    Frames(20);
    EXPECT_GT(body.angularVelocity().y, 0.1f) << "turning right once under way";
    EXPECT_GT(ship.transform().position().x, 0.0f);
}

TEST_F(Vessels, AHelicopterSpinsItsRotorAndLeansWithTheThrottle) {
    GameObject& copter = Ship("copter", {0, 0, 0});
    // Ship() has already fitted a hull drive; it goes, so that the Helicopter alone pushes the
    // body.
    Destroy(*copter.GetComponent<FluidDynamicVehicle>());
    Transform& model = Node("model", copter.transform());
    Transform& rotor = Node("rotor", model);
    auto& heli = copter.AddComponent<Helicopter>();
    heli.model = &model;
    heli.rotor = &rotor;
    heli.speed = 2000.0f;  // N on a 1000 kg body: 2 m/s²
    heli.rotorSpeedMultiplier = 0.01f;
    heli.minTilt = 0.0f;
    heli.maxTilt = 20.0f;
    heli.throttle = 0.5f;
    Frames(1);
    // The baseline is read after one frame, while the angle is still small, so the next 10 degrees
    // cannot cross the wrap at 360.
    const float rotorBefore = rotor.localEulerAngles().y;
    Frames(1);
    EXPECT_NEAR(rotor.localEulerAngles().y - rotorBefore, 10.0f, 1e-3f)
        << "2000 × 0.5 × 0.01 a frame";
    // The lean needs many frames to settle on its goal, which is the throttle's share of the tilt
    // range: 0 + 0.5 × (20 - 0) = 10 degrees.
    Frames(200);
    EXPECT_NEAR(model.localEulerAngles().x, 10.0f, 0.05f) << "half way to its full lean";
    EXPECT_GT(copter.GetComponent<Rigidbody>()->velocity().z, 1.0f);
}

TEST_F(Vessels, ANavMeshVehicleToldADestinationBeforeItStartsStillPassesItOn) {
    GameObject& whaler = GameObject::Create("whaler");
    auto& agent = whaler.AddComponent<NavMeshAgent>();
    auto& steering = whaler.AddComponent<NavMeshVehicle>();
    // No frame has run since the component was added, so nothing done in a Start can have helped:
    // the agent must already be known, or be looked up during this call.
    steering.SetDestination({30, 0, 40});
    EXPECT_EQ(steering.nav.get(), &agent);
    EXPECT_EQ(agent.destination(), (Vector3{30, 0, 40}));
}

TEST_F(Vessels, AnEscortClosesInThenHoldsOffButKeepsTurningAndIdlesOnItsLastSetPoints) {
    GameObject& player = Ship("player", {30, 0, 30});
    player.SetTag("Player");
    player.GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& escort = Ship("escort", {0, 0, 0});
    auto& chase = escort.AddComponent<EnemyShip>();
    chase.attackingDistance = 20.0f;
    chase.distanceSpeedMultiplier = 0.05f;
    chase.offensiveTime = 1.0f;
    Frames(2);  // finds its target, then measures
    // The 60 is again the x and z offsets added, 30 + 30. The product is 2, which the clamp brings
    // to 1.
    EXPECT_NEAR(chase.desiredShipSpeed, 1.0f, 1e-5f) << "(60 - 20) x 0.05, clamped";
    // Unlike the waypoint steering, 45 degrees is not passed on as 0.785 radians here; it already
    // asks for full rudder.
    EXPECT_NEAR(chase.desiredTurnSpeed, 1.0f, 1e-5f) << "45 degrees to the right";
    Frames(1);  // handed to the hull at the next physics step
    EXPECT_EQ(escort.GetComponent<FluidDynamicVehicle>()->throttle, 1.0f);

    // Placed from the escort's present position, since it has moved by now. The offsets add up to
    // 10 m, inside the 20 m of attackingDistance, and the bearing changes to the left.
    player.transform().SetPosition(escort.transform().position() + Vector3{-5, 0, 5});
    Frames(2);
    EXPECT_EQ(chase.desiredShipSpeed, 0.0f) << "within attackingDistance";
    EXPECT_NEAR(chase.desiredTurnSpeed, -1.0f, 1e-5f) << "still turning towards the player";

    // With the five frames before, these 20 frames of 0.05 s make 1.25 s, past the offensiveTime
    // of 1 s.
    Frames(20);
    ASSERT_EQ(chase.currState, EnemyShip::BehaviourStates::idling);
    const float turn = chase.desiredTurnSpeed;
    // A target this far off would call for full speed again if the escort still measured it. Forty
    // frames are twice the offensiveTime, so a return from idling would show, and the exact match
    // of the turn shows that it is not recomputed.
    player.transform().SetPosition({200, 0, 200});
    Frames(40);
    EXPECT_EQ(chase.currState, EnemyShip::BehaviourStates::idling) << "for good";
    EXPECT_EQ(chase.desiredShipSpeed, 0.0f);
    EXPECT_EQ(escort.GetComponent<FluidDynamicVehicle>()->turn, turn) << "the last set-points";
}

// A destroyer on patrol over a square route, with a 25 m targeter looking
// for the player, and the missile-armed player's ship far off.
class Destroyer : public Vessels {
protected:
    // The children are placed relative to the root, so the waypoints are (0, 0, 40), (40, 0, 40)
    // and (40, 0, 0), and the destroyer starts on the square's fourth corner.
    Destroyer() {
        GameObject& route = GameObject::Create("route");
        route.transform().SetPosition({0, 0, 40});
        Node("first", route.transform(), {40, 0, 0});
        Node("second", route.transform(), {40, 0, -40});
        destroyer = &Ship("destroyer", {0, 0, 0});
        destroyer->SetTag("Enemy");
        auto& volume = destroyer->AddComponent<SphereCollider>();
        volume.SetRadius(25.0f);
        volume.SetTrigger(true);
        auto& targeter = destroyer->AddComponent<Targeter>();
        targeter.targetTag = "Player";
        targeter.TrgtAcquireTime = 0.5f;
        steering = &destroyer->AddComponent<WayPointVehicleAI>();
        steering->stoppingDistance = 8.0f;
        behaviour = &destroyer->AddComponent<DestroyerAI>();
        behaviour->WayPointsParent = &route.transform();
        // Patrol throttle starts at 0.4 even at distance zero, which keeps way on the hull at a
        // waypoint; without speed it could not turn. The attack curve starts at 0, so the ship can
        // come to rest alongside.
        behaviour->patrollingCurve = Curve::Linear(0.0f, 0.4f, 30.0f, 1.0f);
        behaviour->attackCurve = Curve::Linear(0.0f, 0.0f, 20.0f, 1.0f);
        behaviour->attackingDistance = 15.0f;
        // Registering comes before the Load of the same name two lines below, which needs the
        // recipe.
        Resources::Register("Explosion", &BuildExplosion);
        auto& death = destroyer->AddComponent<DeathEffect>();
        death.deathEffect = Resources::Load("Explosion");
    }

    GameObject* destroyer = nullptr;
    WayPointVehicleAI* steering = nullptr;
    DestroyerAI* behaviour = nullptr;
};

TEST_F(Destroyer, PatrolsRootFirstSecondRootThenAttacksAlongsideAndReturns) {
    Frames(1);
    ASSERT_EQ(behaviour->waypoints.size(), 3u);
    std::vector<int> visited{behaviour->currWP};
    // At 20 frames a second this allows two minutes of sailing, and the loop ends early at the
    // fifth entry. A waypoint is noted when it differs from the last one noted, so the list shows
    // the order and the wrap from 2 back to 0.
    for (int frame = 0; frame < 20 * 120 && visited.size() < 5; ++frame) {
        Frames(1);
        if (behaviour->currWP != visited.back()) visited.push_back(behaviour->currWP);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));

    // Ten metres off is inside the 25 m trigger. The yaw of 90 makes the player's right side face
    // -z, so a point reckoned from the world's x axis instead of the ship's own would miss the
    // expected one.
    GameObject& player = Ship("player", destroyer->transform().position() + Vector3{10, 0, 0}, 90);
    player.SetTag("Player");
    player.GetComponent<Rigidbody>()->SetIsKinematic(true);
    // Twelve frames are 0.6 s, just over the targeter's 0.5 s.
    Frames(12);
    ASSERT_EQ(behaviour->state, AttackVehicleAI::aiState::Attack);
    const Vector3 abeam = player.transform().position() + player.transform().right() * 15.0f;
    EXPECT_NEAR(Vector3::Distance(steering->destination, abeam), 0.0f, 1e-3f)
        << "off the target's right side";
    Destroy(player);
    Frames(2);
    EXPECT_EQ(behaviour->state, AttackVehicleAI::aiState::Patrol) << "its target is gone";
}

TEST_F(Destroyer, AMissileLocksAfterTheDelayAndKillsItAndItsExplosionIsClonedAndStarted) {
    // One hit of 50 exceeds this, so a single missile must be enough.
    destroyer->GetComponent<Health>()->maxHealth = 40;
    GameObject& player = Ship("player", {0, 0, -30});
    player.SetTag("Player");
    Transform& rail = Node("rail", player.transform(), {0, 0, 0.5f});
    auto& range = rail.gameObject().AddComponent<SphereCollider>();
    range.SetRadius(60.0f);
    range.SetTrigger(true);
    auto& targeter = rail.gameObject().AddComponent<Targeter>();
    targeter.targetTag = "Enemy";
    targeter.TrgtAcquireTime = 1.0f;
    auto& launcher = rail.gameObject().AddComponent<MissileLauncher>();
    launcher.ProjectilePoint = &rail;
    launcher.DamageAmt = 50;
    launcher.missileTurnSpeed = 40.0f;
    // The rail sits half a metre from the ship's centre, so the missile starts close to this
    // collider and must not count it as a hit.
    launcher.collIgnore = player.GetComponent<BoxCollider>();
    player.transform().SetRotation(Quaternion::Euler(0, 30, 0));  // not straight at it
    // The lock takes 1 s: 19 frames leave it open, and the next two bring the count to 1.05 s.
    Frames(19);
    EXPECT_FALSE(launcher.target) << "0.95 s of countdown";
    Frames(2);
    ASSERT_TRUE(launcher.target);
    EXPECT_EQ(launcher.target.get(), &destroyer->transform());
    launcher.firing = true;
    Frames(1);
    launcher.firing = false;
    // The Ref turns false once the ship is destroyed, while the fixture's raw pointer would
    // dangle. It ends the wait, which is capped at 200 frames or 10 s.
    const Ref<GameObject> ship = destroyer;
    for (int frame = 0; frame < 200 && ship; ++frame) Frames(1);
    EXPECT_FALSE(ship) << "destroyed once dead";
    GameObject* explosion = GameObject::Find("Explosion(Clone)");
    ASSERT_NE(explosion, nullptr) << "a clone, not a pooled effect";
    EXPECT_GT(explosion->GetComponent<LifeSpanObject>()->lifeRemaining, 0.0f);
}

}  // namespace
