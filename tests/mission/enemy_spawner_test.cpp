// The spawner on real frames: how many at once, how many in all, where, on
// which route, and what it does without its pieces.
#include "mission/enemy_spawner.h"

#include "mission/attack_vehicle_ai.h"
#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brinora::AttackVehicleAI;

GameObject& BuildPatrolBoat() {
    GameObject& boat = GameObject::Create("PatrolBoat");
    boat.AddComponent<Health>();
    boat.AddComponent<AttackVehicleAI>();
    return boat;
}

// Has no AttackVehicleAI, so it can take no route and Spawned() never lists it; a test that brings
// one in has to read enemiesActive instead.
GameObject& BuildDriftingHulk() {
    GameObject& hulk = GameObject::Create("DriftingHulk");
    hulk.AddComponent<Health>();
    return hulk;
}

class EnemySpawnerTest : public ::testing::Test {
protected:
    // Twenty of these frames make up the spawnTime of 1 s. The timing checks look 19 and 21 frames
    // after the first vessel, at 0.95 s and 1.05 s, so that rounding in the summed time cannot
    // decide the outcome.
    static constexpr double kFrame = 0.05;

    EnemySpawnerTest() {
        Resources::Register("PatrolBoat", &BuildPatrolBoat);
        Resources::Register("DriftingHulk", &BuildDriftingHulk);
        GameObject::Create("PlayerShip").SetTag(Tags::Player);
        spawner.EnemyObj = Resources::Load("PatrolBoat");
        spawner.spawnTime = 1.0f;
        spawner.SpawnDistWithPlayer = 50.0f;
        // Both points are 100 away from the player at the origin, outside the 50 of
        // SpawnDistWithPlayer, so neither is passed over unless a test adds a nearer one.
        spawner.SpawnPoints = {Point("North", {0, 0, 100}), Point("East", {100, 0, 0})};
        spawner.WPSet = {Point("RouteA", {10, 0, 10}), Point("RouteB", {-10, 0, 10})};
    }

    static Transform& Point(const std::string& name, Vector3 at) {
        GameObject& point = GameObject::Create(name);
        point.transform().SetPosition(at);
        return point.transform();
    }
    // Every vessel the spawner brought in, oldest first.
    static std::vector<AttackVehicleAI*> Spawned() {
        std::vector<AttackVehicleAI*> vessels;
        GameObject::FindObjectsOfType(vessels);
        return vessels;
    }
    void Frames(int count) { engine.Frames(count, kFrame); }

    // Declared before spawner because members are built in this order and the spawner's object is
    // created in the engine's scene; the reference below owns nothing.
    TestEngine engine;
    EnemySpawner& spawner = GameObject::Create("Spawner").AddComponent<EnemySpawner>();
};

TEST_F(EnemySpawnerTest, TwoAtOnceFiveInAllAtThePointsAndOnTheRoutesInTurn) {
    spawner.maxEnemies = 2;
    spawner.totalEnemiesToSpawn = 5;
    Frames(1);
    ASSERT_EQ(Spawned().size(), 1u) << "the first comes on the first frame";
    Frames(19);
    EXPECT_EQ(Spawned().size(), 1u) << "not before spawnTime";
    Frames(2);
    ASSERT_EQ(Spawned().size(), 2u);
    Frames(60);
    EXPECT_EQ(Spawned().size(), 2u) << "two alive at most";
    EXPECT_EQ(spawner.enemiesActive, 2);

    std::vector<AttackVehicleAI*> vessels = Spawned();
    EXPECT_EQ(vessels[0]->transform().position(), (Vector3{0, 0, 100}));
    EXPECT_EQ(vessels[1]->transform().position(), (Vector3{100, 0, 0}));
    EXPECT_EQ(vessels[0]->WayPointsParent->name(), "RouteA");
    EXPECT_EQ(vessels[1]->WayPointsParent->name(), "RouteB");

    // One sunk, one that left: each makes room, and the one that left is owed back.
    vessels[0]->GetComponent<Health>()->Die();
    // Destroying the sunk vessel takes it out of Spawned(), so a size of 2 below means one
    // survivor and one newcomer, which is then the last in the list.
    Destroy(vessels[0]->gameObject());
    Frames(1);
    ASSERT_EQ(Spawned().size(), 2u) << "the timer ran out long ago";
    EXPECT_EQ(Spawned().back()->WayPointsParent->name(), "RouteA");
    EXPECT_EQ(Spawned().back()->transform().position(), (Vector3{0, 0, 100}));

    // The oldest leaves without dying and is owed back; then every vessel is
    // sunk as soon as it comes, until no more come.
    spawner.NeedToSpwnAnthrOne();
    Destroy(Spawned().front()->gameObject());
    Frames(1);
    // Three of the five have come, which left 2 to spawn; the vessel owed back raises that to 3,
    // so three more have to follow and 3 + 3 gives the 6 checked at the end.
    int spawned = 3;
    for (int round = 0; round < 6; ++round) {
        for (AttackVehicleAI* vessel : Spawned()) {
            vessel->GetComponent<Health>()->Die();
            Destroy(vessel->gameObject());
        }
        // 25 frames, 1.25 s, outlast the timer, and six rounds are more than the three vessels
        // still due, so a surplus one would be counted too.
        Frames(25);
        spawned += static_cast<int>(Spawned().size());
    }
    EXPECT_EQ(spawned, 6) << "five, and the one that left brought back";
    EXPECT_EQ(spawner.totalEnemiesToSpawn, 0);
}

TEST_F(EnemySpawnerTest, APointNearThePlayerIsPassedOverForTheNextOneOnTheNextFrame) {
    // 30 from the player is inside the 50, and going in front makes this the first point tried.
    spawner.SpawnPoints.insert(spawner.SpawnPoints.begin(), Point("Near", {0, 0, 30}));
    spawner.maxEnemies = 3;
    spawner.totalEnemiesToSpawn = 3;
    Frames(1);
    EXPECT_TRUE(Spawned().empty());
    Frames(1);
    ASSERT_EQ(Spawned().size(), 1u) << "without waiting for the timer";
    EXPECT_EQ(Spawned()[0]->transform().position(), (Vector3{0, 0, 100}));
    // The index stands at -1 until a vessel takes a route, so 0 means that exactly one route has
    // been given out.
    EXPECT_EQ(spawner.currWPInd, 0) << "a point passed over takes no route";
}

TEST_F(EnemySpawnerTest, AStoppedSpawnerBringsNoMoreAndIsOwedNothing) {
    spawner.maxEnemies = 2;
    spawner.totalEnemiesToSpawn = 4;
    spawner.StopSpawningEnemies();
    spawner.NeedToSpwnAnthrOne();
    // Two seconds would be time enough for two vessels, and the request made after the stop would
    // otherwise have raised the 4 to 5.
    Frames(40);
    EXPECT_TRUE(Spawned().empty());
    EXPECT_EQ(spawner.totalEnemiesToSpawn, 4);
    EXPECT_EQ(spawner.enemiesActive, 0);
}

TEST_F(EnemySpawnerTest, MissingPiecesAreSkippedWithOneErrorEach) {
    spawner.maxEnemies = 5;
    spawner.totalEnemiesToSpawn = 5;
    spawner.EnemyObj.Reset();
    LogCapture log;
    Frames(30);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EnemyObj"));
    EXPECT_EQ(spawner.totalEnemiesToSpawn, 5);

    // A vessel that does not patrol comes without a word, takes no route and
    // leaves the next route to the next vessel that patrols.
    log.Clear();
    spawner.EnemyObj = Resources::Load("DriftingHulk");
    // One frame is enough, because an attempt that failed has not started the timer again.
    Frames(1);
    EXPECT_EQ(spawner.enemiesActive, 1);
    EXPECT_EQ(spawner.currWPInd, -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    spawner.EnemyObj = Resources::Load("PatrolBoat");
    Frames(21);
    ASSERT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(Spawned()[0]->WayPointsParent->name(), "RouteA");
}

}  // namespace
