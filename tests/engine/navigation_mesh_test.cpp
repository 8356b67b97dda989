// The tiled navigation mesh on real Recast builds and Detour queries:
// obstacles cut in their own shapes, changes rebuilt off the main thread and
// swapped in at a frame boundary, sampling toward points beyond the sea.
#include "engine/navigation/navigation_world.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr float kSeaHalf = 100.0f;  // a 200 m square sea at height 0

void BuildOpenSea() {
    GameObject& sea = GameObject::Create("sea");
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-kSeaHalf, 0, -kSeaHalf},
                      {-kSeaHalf, 0, kSeaHalf},
                      {kSeaHalf, 0, kSeaHalf},
                      {kSeaHalf, 0, -kSeaHalf}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    sea.AddComponent<MeshCollider>().SetMesh(mesh);
    sea.AddComponent<NavMeshSource>();
}

// A U-shaped island seen from above: two 40 m arms 10 m wide joined by a
// 10 m bar at z = -20..-10, open to +z, around a 20 m wide bay. As one mesh
// of its top and bottom faces.
std::shared_ptr<CollisionMesh> UShape() {
    auto mesh = std::make_shared<CollisionMesh>();
    // Three boxes' top (y = 4) and bottom (y = -4) quads: left arm, right arm, bar.
    const float boxes[3][4] = {{-20, -20, -10, 20}, {10, -20, 20, 20}, {-10, -20, 10, -10}};
    for (const auto& b : boxes) {
        for (float y : {4.0f, -4.0f}) {
            const int first = static_cast<int>(mesh->vertices.size());
            mesh->vertices.insert(
                mesh->vertices.end(),
                {{b[0], y, b[1]}, {b[0], y, b[3]}, {b[2], y, b[3]}, {b[2], y, b[1]}});
            mesh->triangles.insert(mesh->triangles.end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return mesh;
}

void BuildSeaWithBay() {
    BuildOpenSea();
    GameObject& island = GameObject::Create("island");
    island.AddComponent<MeshCollider>().SetMesh(UShape());
    island.AddComponent<NavMeshSource>().walkable = false;
}

void BuildSeaWithBuoys() {
    BuildOpenSea();
    GameObject& buoy = GameObject::Create("buoy");
    buoy.transform().SetPosition({-40, 0, 0});
    buoy.AddComponent<SphereCollider>().SetRadius(10.0f);
    buoy.AddComponent<NavMeshSource>().walkable = false;
    GameObject& log = GameObject::Create("log");
    log.transform().SetPosition({40, 0, 0});
    auto& capsule = log.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::Axis::X);
    capsule.SetRadius(5.0f);
    capsule.SetHeight(40.0f);  // from x = 20 to 60
    log.AddComponent<NavMeshSource>().walkable = false;
}

class NavigationMesh : public ::testing::Test {
protected:
    NavigationMesh()
        : engine({{"Open sea", &BuildOpenSea},
                  {"Bay", &BuildSeaWithBay},
                  {"Buoys", &BuildSeaWithBuoys}}) {}

    static bool OnMesh(Vector3 point) {
        Vector3 found;
        return NavMesh::SamplePosition(point, found, 0.5f);
    }

    TestEngine engine;
};

TEST_F(NavigationMesh, AnObstacleIsCutInItsOwnShapeSoABayStaysWater) {
    ASSERT_TRUE(engine.LoadScene("Bay"));
    const float clearance = NavMesh::buildSettings().agentRadius + 1.0f;
    EXPECT_TRUE(OnMesh({0, 0, 5})) << "the bay between the arms is water";
    EXPECT_TRUE(OnMesh({0, 0, 20 + clearance}));
    EXPECT_FALSE(OnMesh({-15, 0, 0})) << "an arm";
    EXPECT_FALSE(OnMesh({0, 0, -15})) << "the bar";
    // A ship can sail into the bay from the open sea and reach its far end.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 60}, {0, 0, -10 + clearance}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.size(), 2u) << "straight in";
}

TEST_F(NavigationMesh, SpheresAndCapsulesCutTheirRoundFootprints) {
    ASSERT_TRUE(engine.LoadScene("Buoys"));
    const float radius = NavMesh::buildSettings().agentRadius;
    struct Case {
        Vector3 point;
        bool water;
        const char* what;
    } cases[] = {
        {{-40, 0, 0}, false, "the buoy's centre"},
        {{-40, 0, 9}, false, "inside the buoy"},
        // A box around the shape, widened by the agents' radius, would cover
        // these corners; the circle widened as much does not.
        {{-40 + 10, 0, 10}, true, "beyond the buoy's round edge, at its box's corner"},
        {{40, 0, 0}, false, "the log's middle"},
        {{58, 0, 0}, false, "inside the log's round end"},
        {{61.2f, 0, 6.2f}, true, "beyond the log's round end, by its box's corner"},
        {{40, 0, 5 + radius + 1.5f}, true, "clear of the log's side"},
    };
    for (const Case& c : cases) EXPECT_EQ(OnMesh(c.point), c.water) << c.what;
}

TEST_F(NavigationMesh, AddingAnObstacleRebuildsOnlyItsTilesOffTheFrameAndSwapsThemInLater) {
    ASSERT_TRUE(engine.LoadScene("Open sea"));
    NavigationWorld& world = NavigationWorld::Current();
    const int tiles = world.tileCount();
    ASSERT_GT(tiles, 8);
    const std::uint64_t builtAtLoad = world.tilesBuilt();
    const std::uint32_t generation = world.generation();
    ASSERT_TRUE(OnMesh({60, 0, 60}));

    // A 10 m rock well inside one 64 m tile (they start at the sea's corner).
    GameObject& rock = GameObject::Create("rock");
    rock.transform().SetPosition({60, 0, 60});
    rock.AddComponent<BoxCollider>().SetSize({10, 10, 10});
    rock.AddComponent<NavMeshSource>().walkable = false;
    engine.Frames(1);
    EXPECT_EQ(world.generation(), generation) << "the frame did not wait for the build";
    EXPECT_TRUE(OnMesh({60, 0, 60})) << "the old tile serves until the new one is ready";
    EXPECT_TRUE(NavMesh::isUpdating());

    world.WaitForWorker();
    engine.Frames(1);
    EXPECT_FALSE(NavMesh::isUpdating());
    EXPECT_NE(world.generation(), generation);
    EXPECT_FALSE(OnMesh({60, 0, 60}));
    EXPECT_EQ(world.tilesBuilt() - builtAtLoad, 1u) << "only the rock's tile";
    EXPECT_EQ(world.tileCount(), tiles);

    // Taken away again, the water comes back.
    rock.SetActive(false);
    engine.Frames(1);
    world.WaitForWorker();
    engine.Frames(1);
    EXPECT_TRUE(OnMesh({60, 0, 60}));
    EXPECT_EQ(world.tilesBuilt() - builtAtLoad, 2u);
}

TEST_F(NavigationMesh, AChangeSupersededBeforeItsTileSwapsInIsNeverSeen) {
    ASSERT_TRUE(engine.LoadScene("Open sea"));
    NavigationWorld& world = NavigationWorld::Current();
    GameObject& rock = GameObject::Create("rock");
    rock.transform().SetPosition({60, 0, 60});
    rock.AddComponent<BoxCollider>().SetSize({10, 10, 10});
    rock.AddComponent<NavMeshSource>().walkable = false;
    engine.Frames(1);
    rock.SetActive(false);  // gone before its tile came back
    engine.Frames(1);
    world.WaitForWorker();
    engine.Frames(1);
    EXPECT_FALSE(NavMesh::isUpdating());
    EXPECT_TRUE(OnMesh({60, 0, 60})) << "the newest request wins";
}

TEST_F(NavigationMesh, SamplingTowardAPointBeyondTheSeaFindsItsNearestEdge) {
    ASSERT_TRUE(engine.LoadScene("Open sea"));
    const float edge = kSeaHalf - NavMesh::buildSettings().agentRadius;
    Vector3 found;
    // A whaler's escape point, far beyond the sea.
    ASSERT_TRUE(NavMesh::SamplePosition({1000, 0, 1000}, found, 2000.0f));
    EXPECT_NEAR(found.x, edge, 1.0f);
    EXPECT_NEAR(found.z, edge, 1.0f);
    EXPECT_TRUE(NavMesh::SamplePosition({1000, 0, 0}, found, INFINITY));
    EXPECT_NEAR(found.x, edge, 1.0f);
    // Within the distance asked, measured as a distance, not a box.
    EXPECT_FALSE(NavMesh::SamplePosition({1000, 0, 1000}, found, 1000.0f));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, found, NAN));
}

}  // namespace
