// The authored "Ocean 1" as a player meets it: a whole scene without wiring
// gaps, the game view from above, islands cut out of the sea's navigation
// mesh, the camera button, and the validator that lists every gap at once.
#include "content/build_list.h"
#include "content/sea/ocean_table.h"
#include "content/sea/ocean_validator.h"
#include "hud/camera_toggle.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/scenario/authored_map.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using authored_map::Tap;

struct OceanSceneTest : ::testing::Test {
    OceanSceneTest() {
        for (const TemplateEntry& entry : GameTemplates())
            Resources::Register(entry.name, entry.build);
    }
    TestEngine engine{GameBuildList()};
};

TEST_F(OceanSceneTest, OceanOneLoadsWholeInTheGameViewLookingDownNorthUp) {
    LogCapture log;
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(2);
    // The whalers' template comes with the whalers; until then the spawner
    // says once that it has none, and that is the only gap.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.entries().front().text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"WhalerSpawner\" has no EnemyObj"));
    EXPECT_TRUE(FindMissingOceanWiring().empty());

    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), "GameCamera");
    const Vector3 euler = main->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 50.0f, 0.01f);
    EXPECT_NEAR(euler.y, 0.0f, 0.01f);

    const int water = LayerMask::NameToLayer(Layers::Water);
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != water) {
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(water, layer)) << layer;
        }
    }
}

TEST_F(OceanSceneTest, IslandsAreHolesInTheSeaShipsSailOn) {
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(1);
    ASSERT_TRUE(NavMesh::isBuilt());
    for (const IslandSpec& island : OceanRows()[0].islands) {
        Vector3 onMesh;
        ASSERT_TRUE(NavMesh::SamplePosition(island.centre, onMesh, 200.0f));
        EXPECT_GE(Vector3::Distance(onMesh, island.centre), island.radius);
    }
    Vector3 open;
    const Vector3 start = OceanRows()[0].playerShip.position;
    ASSERT_TRUE(NavMesh::SamplePosition(start, open, 1.0f));
    EXPECT_LT(Vector3::Distance(open, start), 0.5f);
}

TEST_F(OceanSceneTest, TheCameraButtonSwitchesToTheObserverAndBack) {
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(1);
    Tap(engine, "CameraButton");
    engine.Frames(1);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->name(), "ObserverCamera");
    Tap(engine, "CameraButton");
    engine.Frames(1);
    EXPECT_EQ(Camera::main()->name(), "GameCamera");
}

TEST(OceanValidator, EveryMissingPieceIsListedInOneError) {
    TestEngine engine;
    GameObject::Create("Toggle").AddComponent<CameraToggle>();  // no button, no views
    GameObject::Create("SceneCheck").AddComponent<OceanSceneCheck>();
    LogCapture log;
    engine.Frames(1);
    const std::vector<std::string> missing = FindMissingOceanWiring();
    for (const char* expected :
         {"CameraToggle on \"Toggle\": Button", "gameCamObjects", "observerCamObjects",
          "solid collider on the \"Water\" layer", "Sea: WaterSurface", "Sun: Light",
          "FloorMousePos: instance", "BirdManager: instance", "PlayerShipSpawn: spawn point",
          "DestroyerPatrolRoute: spawn point", "HelicopterSpawn: spawn point"}) {
        EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [&](const std::string& line) {
            return line.find(expected) != std::string::npos;
        })) << expected;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "piece(s) of wiring"));
}

}  // namespace
