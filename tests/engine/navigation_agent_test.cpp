// Navigation meshes built by Recast at scene load, and agents steered along
// Detour paths in real frames.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A 100 m square sea at height 0 with a 20 m island in its middle.
constexpr float kIslandHalf = 10.0f;

// The island's box is centred on the origin, 20 m wide and 10 m high, so it spans y = -5 to 5 and
// cuts through the sea's plane at height 0. The sea is two triangles sharing the diagonal from
// vertex 0 to vertex 2.
void BuildSea() {
    GameObject& sea = GameObject::Create("sea");
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    sea.AddComponent<MeshCollider>().SetMesh(mesh);
    sea.AddComponent<NavMeshSource>();

    GameObject& island = GameObject::Create("island");
    island.transform().SetPosition({0, 0, 0});
    island.AddComponent<BoxCollider>().SetSize({2 * kIslandHalf, 10, 2 * kIslandHalf});
    island.AddComponent<NavMeshSource>().walkable = false;
}

// An agent that is told where to go in its Awake, before it has started.
class EarlyOrders : public Component {
public:
    // Static, so the test can read it without reaching the component. It outlives a scene, so the
    // test clears it before loading.
    static inline bool builtAtStart = false;
    // The result of GetComponent is used unchecked, so the agent must be on the object before this
    // component is added.
    void Awake() override { GetComponent<NavMeshAgent>()->SetDestination({30, 0, 0}); }
    void Start() override { builtAtStart = NavMesh::isBuilt(); }
};

void BuildSeaWithAgent() {
    BuildSea();
    GameObject& ship = GameObject::Create("ship");
    ship.transform().SetPosition({-30, 0, 0});
    auto& agent = ship.AddComponent<NavMeshAgent>();
    agent.speed = 10.0f;
    agent.stoppingDistance = 1.0f;
    ship.AddComponent<EarlyOrders>();
}

// Looks at x and z only, and the bounds are strict: {9.9, 0, -9.9} is inside, while a point
// exactly on the edge such as {10, 0, 0} is not.
bool InsideIsland(Vector3 p) {
    return std::fabs(p.x) < kIslandHalf && std::fabs(p.z) < kIslandHalf;
}

class Navigation : public ::testing::Test {
protected:
    Navigation() : engine({{"Sea", &BuildSea}, {"Sea with agent", &BuildSeaWithAgent}}) {}

    // Call it after LoadScene, so that the ship is made in the loaded scene. The agent is not on
    // the mesh until a frame has run, which is why most tests run one before giving it orders.
    NavMeshAgent& Agent(Vector3 position) {
        GameObject& ship = GameObject::Create("ship");
        ship.transform().SetPosition(position);
        auto& agent = ship.AddComponent<NavMeshAgent>();
        agent.speed = 10.0f;
        return agent;
    }

    TestEngine engine;
};

TEST_F(Navigation, AnAgentIsRoutedAroundAnIslandAndStopsAtItsDestination) {
    ASSERT_TRUE(engine.LoadScene("Sea"));
    ASSERT_TRUE(NavMesh::isBuilt());
    NavMeshAgent& agent = Agent({-30, 0, 0});
    agent.stoppingDistance = 1.0f;
    engine.Frames(1);

    ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    const auto& corners = agent.path().corners;
    // Three corners are the fewest a detour can have: the start, one turn and the end.
    ASSERT_GE(corners.size(), 3u) << "straight through would cross the island";
    EXPECT_EQ(corners.front(), Vector3(-30, 0, 0)) << "the path starts at the agent";
    EXPECT_NEAR(corners.back().x, 30.0f, 0.5f);
    for (const Vector3& corner : corners) EXPECT_FALSE(InsideIsland(corner));
    // The straight line is 60 m. Even hugging the island's corners at (-10, 10) and (10, 10) takes
    // about 22.4 + 20 + 22.4 = 64.7 m, so a length over 60 confirms the detour.
    EXPECT_GT(agent.remainingDistance(), 60.0f);

    bool touchedIsland = false;
    float fastest = 0.0f;
    // A frame is 0.02 s, so 600 frames are 12 s, enough for 120 m at full speed against a route of
    // about 65 m. The cap keeps an agent that never arrives from hanging the test; the distance
    // check after the loop then fails.
    for (int frame = 0; frame < 600 && agent.remainingDistance() > agent.stoppingDistance;
         ++frame) {
        engine.Frames(1);
        // Latched, so a single frame inside the island fails the test even if the agent comes out
        // again.
        touchedIsland = touchedIsland || InsideIsland(agent.transform().position());
        fastest = std::max(fastest, agent.velocity().magnitude());
    }
    EXPECT_FALSE(touchedIsland);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 0.05f);
    EXPECT_LE(fastest, agent.speed + 1e-3f);
    engine.Frames(50);
    EXPECT_LT(agent.velocity().magnitude(), 0.05f) << "it brakes and stays";
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 1e-6f) << "the agent keeps its own height";
}

TEST_F(Navigation, TheMeshIsReadyBeforeTheFirstStartAndAnEarlyDestinationIsKept) {
    // The flag may still be true from an earlier run in the same process, which would let the
    // check below pass without Start having run.
    EarlyOrders::builtAtStart = false;
    ASSERT_TRUE(engine.LoadScene("Sea with agent"));
    auto& agent = *GameObject::Find("ship")->GetComponent<NavMeshAgent>();
    // No frame has run yet: Awake has stored the destination, but its path is still to be planned.
    // The next frame plans it, so pathPending turns false and hasPath true.
    EXPECT_TRUE(agent.pathPending());
    engine.Frames(1);
    EXPECT_TRUE(EarlyOrders::builtAtStart);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.destination().x, 30.0f, 1e-6f);
    engine.Frames(20);
    EXPECT_GT(agent.transform().position().x, -30.0f + 0.5f) << "it is on its way";
}

TEST_F(Navigation, AnAgentSpeedsUpWithinItsAccelerationAndTurnsAtItsAngularSpeed) {
    ASSERT_TRUE(engine.LoadScene("Sea"));
    // The way from z = -30 to z = 30 along x = -30 passes 20 m from the island's side, so the path
    // is straight and no corner disturbs the measured speed and turn.
    NavMeshAgent& agent = Agent({-30, 0, -30});
    agent.acceleration = 5.0f;
    agent.angularSpeed = 90.0f;
    agent.transform().SetRotation(Quaternion::Euler(0, 180, 0));  // facing away from +z
    // Ordered before the agent's first frame, on purpose without a frame in between: all ten
    // frames that follow must count. At 5 m/s² a frame adds 0.1 m/s, so losing just one would miss
    // the 0.05 tolerance.
    agent.SetDestination({-30, 0, 30});
    engine.Frames(10);  // 0.2 s
    EXPECT_NEAR(agent.velocity().magnitude(), 5.0f * 0.2f, 0.05f);
    // 90 degrees a second for 0.2 s: 18 degrees of the 180 needed.
    EXPECT_NEAR(Quaternion::Angle(agent.transform().rotation(), Quaternion::Euler(0, 180, 0)),
                18.0f, 1.0f);
}

TEST_F(Navigation, ADestinationOffTheMeshGivesAPartialPathToTheNearestReachablePoint) {
    ASSERT_TRUE(engine.LoadScene("Sea"));
    NavMeshAgent& agent = Agent({-30, 0, 0});
    engine.Frames(1);

    // Inside the island, and far out of the sea (where an escaping whaler heads).
    ASSERT_TRUE(agent.SetDestination({0, 0, 0}));
    // SetDestination accepts a point that cannot be reached, so its return value alone does not
    // tell a full path from a partial one; the status does.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_FALSE(InsideIsland(agent.path().corners.back()));
    ASSERT_TRUE(agent.SetDestination({1000, 0, 1000}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    // The sea ends at 50 on both axes, and the mesh stops short of that by the agents' clearance.
    // The bound of 45 leaves room for it while still demanding the corner nearest the far point.
    EXPECT_GT(agent.path().corners.back().x, 45.0f);
    EXPECT_GT(agent.path().corners.back().z, 45.0f);
}

TEST_F(Navigation, AnAgentOnARigidBodyDrivesItsVelocityAndPhysicsMovesIt) {
    ASSERT_TRUE(engine.LoadScene("Sea"));
    GameObject& ship = GameObject::Create("ship");
    ship.transform().SetPosition({-30, 0, -30});
    auto& hull = ship.AddComponent<BoxCollider>();
    hull.SetSize({2, 1, 4});
    // With a height of 1 and its centre at y = 1, the hull spans 0.5 to 1.5, so contact with the
    // sea at height 0 cannot slow or lift the body.
    hull.SetCenter({0, 1, 0});  // clear of the sea's own collider
    auto& body = ship.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& agent = ship.AddComponent<NavMeshAgent>();
    agent.speed = 10.0f;
    engine.Frames(1);
    ASSERT_TRUE(agent.SetDestination({30, 0, -30}));

    // Checks the hand-over in two steps. After the first frame the body has the agent's velocity
    // but the transform has not moved; the second frame's physics step carries it forward. An
    // agent that also wrote the transform would fail the position check here.
    engine.Frames(1);
    const Vector3 before = ship.transform().position();
    EXPECT_GT(body.velocity().x, 0.0f) << "the agent set the body going";
    EXPECT_NEAR(body.velocity().x, agent.velocity().x, 1e-4f);
    EXPECT_NEAR(before.x, -30.0f, 1e-6f) << "the transform was not moved by the agent";
    engine.Frames(1);
    EXPECT_GT(ship.transform().position().x, before.x) << "the physics step moved it";

    for (int frame = 0; frame < 600 && agent.remainingDistance() > 0.5f; ++frame) engine.Frames(1);
    // The loop ends within 0.5 m of the goal, so 0.6 allows for that remainder and a little more.
    EXPECT_NEAR(ship.transform().position().x, 30.0f, 0.6f);
    engine.Frames(50);
    EXPECT_LT(body.velocity().magnitude(), 0.05f) << "it brakes the body and holds it";
    EXPECT_LT(Quaternion::Angle(ship.transform().rotation(), Quaternion::Euler(0, 90, 0)), 2.0f)
        << "turned by its angular velocity to face +x";

    // Stopped, it brakes within its acceleration rather than halting dead.
    ASSERT_TRUE(agent.SetDestination({-30, 0, -30}));
    // 60 frames are 1.2 s, at most 12 m of the 60 m back, so the ship is under way and nowhere
    // near braking for its destination.
    engine.Frames(60);
    const float cruising = body.velocity().magnitude();
    ASSERT_GT(cruising, 5.0f);
    agent.isStopped = true;
    engine.Frames(1);
    // One frame may take off no more than acceleration times 0.02 s; an acceleration of 8, for
    // example, would give 0.16 m/s. Having more than 5 m/s beforehand keeps the body from reaching
    // zero within the frame.
    EXPECT_NEAR(body.velocity().magnitude(), cruising - agent.acceleration * 0.02f, 0.05f);
}

TEST_F(Navigation, WarpPutsTheAgentOnTheMeshAndPlansItsDestinationFromThere) {
    ASSERT_TRUE(engine.LoadScene("Sea"));
    NavMeshAgent& agent = Agent({-30, 0, 0});
    engine.Frames(1);
    ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
    engine.Frames(10);
    ASSERT_GT(agent.velocity().magnitude(), 0.0f);

    // The new place lies beyond the island on the destination's side. The destination given
    // earlier survives the warp and is planned again at once, with no frame between: two corners
    // and 30 - 20 = 10 m to go.
    ASSERT_TRUE(agent.Warp({20, 0, 0}));
    EXPECT_EQ(agent.transform().position(), Vector3(20, 0, 0));
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_EQ(agent.path().corners.size(), 2u) << "straight on from the new place";
    EXPECT_NEAR(agent.remainingDistance(), 10.0f, 0.5f);
    // Into the island: no place on the mesh near enough, nothing moves.
    EXPECT_FALSE(agent.Warp({0, 0, 0}));
    EXPECT_EQ(agent.transform().position(), Vector3(20, 0, 0));
}

TEST_F(Navigation, CalculatePathPlansWithoutFollowing) {
    ASSERT_TRUE(engine.LoadScene("Sea"));
    NavMeshAgent& agent = Agent({-30, 0, 0});
    NavMeshPath path;
    EXPECT_FALSE(agent.CalculatePath({30, 0, 0}, path)) << "not placed before its first frame";
    // A refused call leaves the path marked invalid, so a caller can tell it from a partial one.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    engine.Frames(1);
    ASSERT_TRUE(agent.CalculatePath({30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    for (const Vector3& corner : path.corners) EXPECT_FALSE(InsideIsland(corner));
    EXPECT_NEAR(path.corners.back().x, 30.0f, 0.5f);
    EXPECT_FALSE(agent.hasPath()) << "the agent was given nothing to follow";
    engine.Frames(10);
    // Compared exactly: ten frames without a path must not shift the ship at all.
    EXPECT_EQ(agent.transform().position(), Vector3(-30, 0, 0));
    ASSERT_TRUE(agent.CalculatePath({1000, 0, 1000}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(Navigation, TheAgentCanBeToldToLeaveItsObjectsPositionOrRotationAlone) {
    ASSERT_TRUE(engine.LoadScene("Sea"));
    NavMeshAgent& agent = Agent({-30, 0, -30});
    agent.updatePosition = false;
    engine.Frames(1);
    ASSERT_TRUE(agent.SetDestination({-30, 0, 30}));
    // During this second the agent's simulated position, nextPosition, runs ahead while the
    // transform stays, so the two are over 3 m apart when updatePosition is switched on again.
    engine.Frames(50);
    EXPECT_EQ(agent.transform().position(), Vector3(-30, 0, -30)) << "the object stays";
    EXPECT_GT(agent.nextPosition().z, -30.0f + 3.0f) << "the agent goes its way";
    EXPECT_GT(agent.velocity().z, 1.0f);
    // Switched on again, it carries on from where the object is.
    agent.updatePosition = true;
    engine.Frames(1);
    // From the object's z = -30, one frame at 10 m/s covers at most 0.2 m. Had the agent kept its
    // own position, it would be beyond -27.
    EXPECT_LT(agent.nextPosition().z, -29.0f);

    NavMeshAgent& other = Agent({30, 0, -30});
    other.updateRotation = false;
    const Quaternion facing = other.transform().rotation();
    engine.Frames(1);
    // The ship has its initial rotation, facing +z, and the goal lies toward +x, so an agent
    // allowed to turn it would have changed the rotation.
    ASSERT_TRUE(other.SetDestination({40, 0, -30}));
    engine.Frames(20);
    EXPECT_GT(other.transform().position().x, 30.3f) << "it moves";
    EXPECT_EQ(other.transform().rotation(), facing) << "but never turns";
}

// Uses its own engine, since both of the fixture's scenes contain mesh sources. The destination is
// held as pending rather than dropped, and the ship stays at the origin where it was created.
TEST(NavigationWithoutSources, ThereIsNoMeshAndAgentsStayPut) {
    TestEngine bare({{"Empty", [] {}}});
    ASSERT_TRUE(bare.LoadScene("Empty"));
    EXPECT_FALSE(NavMesh::isBuilt());
    GameObject& ship = GameObject::Create("ship");
    auto& agent = ship.AddComponent<NavMeshAgent>();
    agent.SetDestination({10, 0, 0});
    bare.Frames(10);
    EXPECT_EQ(ship.transform().position(), Vector3::zero());
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.isOnNavMesh());
}

}  // namespace
