// The authored oceans as a player meets them: whole scenes without wiring
// gaps, each as its row asks, the game view from above, islands cut out of the sea's navigation
// mesh, the camera button, and the validator that lists every gap at once.
#include "content/build_list.h"
#include "content/sea/ocean_table.h"
#include "content/sea/ocean_validator.h"
#include "content/sea/vessel_templates.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "hud/camera_toggle.h"
#include "mission/death_effect.h"
#include "mission/enemy_spawner.h"
#include "mission/game_manager.h"
#include "mission/in_game_misc.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/sprites.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/global_vals.h"
#include "progress/store_keys.h"
#include "ship/ai_weapon_controller.h"
#include "ship/player_gun_controller.h"
#include "ship/player_ship_controller.h"
#include "ship/pool_manager.h"
#include "ship/rocket_launcher.h"
#include "tests/scenario/authored_map.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using authored_map::Tap;

// The engine member is built before the constructor body runs, so the game's templates are
// registered with an engine already in place and before a test body loads a scene that may ask for
// them by name.
struct OceanSceneTest : ::testing::Test {
    OceanSceneTest() {
        for (const TemplateEntry& entry : GameTemplates())
            Resources::Register(entry.name, entry.build);
    }
    // The build list is what lets the tests load the oceans and the map by scene name. The
    // OceanValidator tests go without it because they place their few objects by hand.
    TestEngine engine{GameBuildList()};
};

TEST_F(OceanSceneTest, OceanOneLoadsWholeInTheGameViewLookingDownNorthUp) {
    // With the controls tutorial up, the mission would not run far enough to start the spawner.
    engine.prefs().SetInt(StoreKeys::GameplayTutorialDone, 1);
    // Opened before the load, so errors raised while the scene is being built are counted along
    // with those of the first frames.
    LogCapture log;
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(2);
    // The text after << is evaluated only when the check fails. The count is then above zero and
    // the log has an entry, so front() is not called on an empty list in a passing run.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.entries().front().text;
    EXPECT_TRUE(FindMissingOceanWiring().empty());

    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), "GameCamera");
    // A pitch of 50 degrees tilts the view down at the sea, and a heading of 0 keeps north at the
    // top of the screen.
    const Vector3 euler = main->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 50.0f, 0.01f);
    EXPECT_NEAR(euler.y, 0.0f, 0.01f);

    const int water = LayerMask::NameToLayer(Layers::Water);
    // Goes through all 32 physics layers, named or not, so a layer added later is covered too. The
    // pair of Water with itself is skipped and may be set either way.
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != water) {
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(water, layer)) << layer;
        }
    }
}

// Every ocean of the build, as its row asks: whole at load, its fleet placed
// kind by kind, its whalers' spawn points clear of the ship's start, and its
// spawner set to the row's count and pace.
TEST_F(OceanSceneTest, EveryOceanLoadsWholeWithItsRowsFleetAndWhalers) {
    engine.prefs().SetInt(StoreKeys::GameplayTutorialDone, 1);
    // The count comes from the build list, and the scene names below are made from it: 5 gives
    // "Ocean 1" to "Ocean 5". Adding a scene to the build without adjusting totalNonOceanScenes or
    // the 5 fails here first.
    const int missions =
        SceneManager::sceneCountInBuildSettings() - GlobalVals::totalNonOceanScenes;
    ASSERT_EQ(missions, 5);
    for (int n = 1; n <= missions; ++n) {
        const std::string scene = "Ocean " + std::to_string(n);
        SCOPED_TRACE(scene);
        const OceanRow* row = FindOceanRow(scene);
        ASSERT_NE(row, nullptr);
        // A new capture on each pass keeps one ocean's errors from being counted against the next,
        // while the engine itself is shared and loads the oceans one after another.
        LogCapture log;
        ASSERT_TRUE(engine.LoadScene(scene));
        engine.Frames(2);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.entries().front().text;
        EXPECT_TRUE(FindMissingOceanWiring().empty());

        const struct {
            const char* vessel;
            std::size_t count;
        } fleet[] = {{VesselNames::Destroyer, row->destroyers.size()},
                     {VesselNames::Escort, row->escorts.size()},
                     {VesselNames::Helicopter, row->helicopters.size()}};
        // Vessels are numbered from 0 by NthName, and the first number past the row's count must
        // be free. With two destroyers, 0 and 1 must be found and 2 must not; with no helicopters
        // the inner loop does nothing and 0 itself must be absent. This catches surplus vessels as
        // well as lost ones.
        for (const auto& kind : fleet) {
            for (std::size_t i = 0; i < kind.count; ++i)
                EXPECT_NE(GameObject::Find(NthName(kind.vessel, i)), nullptr) << kind.vessel << i;
            EXPECT_EQ(GameObject::Find(NthName(kind.vessel, kind.count)), nullptr) << kind.vessel;
        }

        const GameManager* manager = GameManager::instance.get();
        // Both pointers are checked with an ASSERT because the spawner is dereferenced on the next
        // line. An EXPECT would let the test run on into a null.
        ASSERT_TRUE(manager && manager->whalerSpawner);
        const EnemySpawner& spawner = *manager->whalerSpawner;
        EXPECT_EQ(spawner.maxEnemies, row->whalers.atOnce);
        EXPECT_FLOAT_EQ(spawner.spawnTime, row->whalers.spawnSeconds);
        EXPECT_EQ(spawner.EscapePoints.size(), row->escapePoints.size());
        EXPECT_FALSE(spawner.WPSet.empty()) << "whalers need a route to sail";
        // Measured between the positions written in the row, not the live ship, so this checks the
        // table's data. The comparison is strict: a spawn point exactly keepAway from the start
        // fails.
        for (const SpawnPoint& spawn : row->whalerSpawns) {
            EXPECT_GT(Vector3::Distance(spawn.position, row->playerShip.position),
                      row->whalers.keepAway)
                << "a whaler must never appear on top of the ship";
        }
        // The mission starts with its whales counted over all pods, so pods of 3 and 4 must give
        // remainingFishes 7. Two frames in, none may have been lost yet.
        int whales = 0;
        for (const PodLayout& pod : row->pods) whales += pod.whales;
        EXPECT_EQ(manager->remainingFishes, whales);
        // The row's why text is required, so a new row without one fails here.
        EXPECT_FALSE(row->why.empty());
    }
}

// The first ocean teaches and the last is a hard fight.
TEST(OceanTable, OceanOneTeachesAndOceanFiveIsTheHardestFight) {
    const auto rows = OceanRows();
    // Stops the test on a wrong count, since front() and back() need a row to refer to.
    ASSERT_EQ(rows.size(), 5u);
    const OceanRow& first = rows.front();
    EXPECT_EQ(first.whalers.inAll, 2);
    EXPECT_TRUE(first.helicopters.empty());
    const OceanRow& last = rows.back();
    // The last row is left out because it would fail the strict comparisons against itself. The
    // first row stays in, which is why its own pace is compared with >= and may equal itself.
    for (const OceanRow& row : rows.subspan(0, rows.size() - 1)) {
        SCOPED_TRACE(row.scene);
        EXPECT_GE(first.whalers.spawnSeconds, row.whalers.spawnSeconds) << "the first is slowest";
        EXPECT_GT(last.whalers.inAll, row.whalers.inAll);
        EXPECT_LT(last.whalers.spawnSeconds, row.whalers.spawnSeconds);
        EXPECT_GE(last.whalers.atOnce, row.whalers.atOnce);
        // Helicopters and destroyers are added together, so a row may trade one for the other: one
        // helicopter with two destroyers weighs the same as three destroyers. Escorts are not
        // counted.
        EXPECT_GE(last.helicopters.size() + last.destroyers.size(),
                  row.helicopters.size() + row.destroyers.size());
    }
}

TEST_F(OceanSceneTest, IslandsAreHolesInTheSeaShipsSailOn) {
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(1);
    ASSERT_TRUE(NavMesh::isBuilt());
    for (const IslandLayout& island : OceanRows()[0].islands) {
        // Asks for the mesh point nearest the island's centre, searching up to 200 away. If the
        // mesh ran on under the island, that point would be the centre itself at distance 0; with
        // a hole it lies at least a radius out. An island too large for the search would fail the
        // ASSERT instead.
        Vector3 onMesh;
        ASSERT_TRUE(NavMesh::SamplePosition(island.centre, onMesh, 200.0f));
        EXPECT_GE(Vector3::Distance(onMesh, island.centre), island.radius);
    }
    Vector3 open;
    // The opposite check: the ship's start must be on open sea. A mesh with no surface near the
    // start would pass the island checks and fail here.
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

// Esc pauses, goes back a step on the pause screen, and leaves only through
// the confirmation, as the buttons do.
TEST_F(OceanSceneTest, EscapePausesAndTheConfirmationTakesThePlayerBackToTheMap) {
    engine.prefs().SetInt(StoreKeys::GameplayTutorialDone, 1);
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(2);
    // Press and release get a frame each, so the next call is a new press and not a button still
    // held down.
    const auto escape = [this] {
        Input::SetButtonDown(InputNames::Cancel);
        engine.Frames(1);
        Input::SetButtonUp(InputNames::Cancel);
        engine.Frames(1);
    };
    escape();
    ASSERT_NE(GameObject::Find("PauseScreen"), nullptr);
    EXPECT_EQ(Input::context(), InputContext::Menu);
    Tap(engine, "LeaveMissionBtn");
    ASSERT_NE(GameObject::Find("LeaveConfirm"), nullptr);
    // With the confirmation on top, Esc closes only that and leaves the pause screen up. These
    // checks take a null from Find to mean that the panel is no longer shown.
    escape();
    EXPECT_EQ(GameObject::Find("LeaveConfirm"), nullptr);
    ASSERT_NE(GameObject::Find("PauseScreen"), nullptr);
    escape();
    EXPECT_EQ(GameObject::Find("PauseScreen"), nullptr);
    EXPECT_EQ(Input::context(), InputContext::Sea);
    EXPECT_EQ(SceneManager::activeSceneName(), "Ocean 1");

    // The second round goes through both buttons to the map, after the first has shown that Esc
    // alone ends up back at sea in the same scene.
    escape();
    Tap(engine, "LeaveMissionBtn");
    Tap(engine, "ConfirmLeaveBtn");
    engine.Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
}

// The pad's B reverses the ship at sea and goes back on the pause screen: the
// press that closes the pause, and its release after the clock runs again,
// never reach the ship.
TEST_F(OceanSceneTest, APadsBackButtonOnThePauseScreenNeverReversesTheShip) {
    engine.prefs().SetInt(StoreKeys::GameplayTutorialDone, 1);
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(2);
    // The pad's raw state is written here instead of a named button, so the input system has to
    // decide what B means from the current context. That choice is what this test is about.
    InputState& pad = InputSystem::Current()->state();
    // Looked up again on each call, so no component pointer is kept while frames run.
    const auto ship = [] {
        return GameObject::FindWithTag("Player")->GetComponent<Brinora::PlayerShipController>();
    };
    const auto pressB = [&](bool down) {
        pad.SetPadButton(0, PadButton::B, down);
        engine.Frames(2);
    };
    ASSERT_NE(ship(), nullptr);
    pressB(true);
    pressB(false);
    EXPECT_EQ(ship()->dir, -1) << "at sea B reverses";

    Tap(engine, "PauseButton");
    engine.Frames(1);
    ASSERT_NE(GameObject::Find("PauseScreen"), nullptr);
    pressB(true);
    EXPECT_EQ(GameObject::Find("PauseScreen"), nullptr) << "B goes back from the pause screen";
    EXPECT_EQ(Input::context(), InputContext::Sea);
    pressB(false);
    engine.Frames(2);
    // Traced through the test, dir is -1 after the first press at sea, still -1 after the press
    // that closes the pause and its release, and 1 after the last press. A leak of either would
    // have flipped it to 1 already here.
    EXPECT_EQ(ship()->dir, -1) << "neither the press nor the release reversed the ship";
    pressB(true);
    pressB(false);
    EXPECT_EQ(ship()->dir, 1) << "and the next press reverses it again";
}

// The mission's panels without a pointer: only the topmost panel's buttons
// take the focus, it starts on the safe choice, and Enter presses it.
TEST_F(OceanSceneTest, ThePauseAndResultPanelsAreWalkedByTheirButtonsAlone) {
    engine.prefs().SetInt(StoreKeys::GameplayTutorialDone, 1);
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    engine.Frames(2);
    FocusNavigator& focus = Engine::Current().GetSystem<UiSystem>()->focus();
    // Lists the names in the navigator's own order. The comparisons below are exact, so a HUD
    // button that slipped in, or a changed order, fails as surely as a missing button.
    const auto names = [&focus] {
        std::vector<std::string> out;
        for (Button* button : focus.Candidates()) out.push_back(button->gameObject().name());
        return out;
    };
    const auto press = [this](const char* control) {
        Input::SetButtonDown(control);
        engine.Frames(1);
        Input::SetButtonUp(control);
        engine.Frames(1);
    };
    press(InputNames::Cancel);
    EXPECT_EQ(names(), (std::vector<std::string>{"ResumeBtn", "LeaveMissionBtn"}));
    press(InputNames::MenuDown);  // shows the ring on the main action
    EXPECT_EQ(focus.focus()->gameObject().name(), "ResumeBtn");
    // Moves the focus from ResumeBtn to LeaveMissionBtn, so the Submit that follows opens the
    // confirmation.
    press(InputNames::MenuDown);
    press(InputNames::Submit);
    EXPECT_EQ(names(), (std::vector<std::string>{"ConfirmLeaveBtn", "StayBtn"}));
    // StayBtn is second in the list, so the focus has to be placed on it deliberately; starting on
    // the first candidate would put Enter on leaving.
    EXPECT_EQ(focus.focus()->gameObject().name(), "StayBtn");
    press(InputNames::Submit);
    EXPECT_EQ(GameObject::Find("LeaveConfirm"), nullptr) << "Enter twice stays at sea";
    // Closes the pause screen, still open under the confirmation, so that the result panel comes
    // up over the sea view.
    press(InputNames::Cancel);

    // Opens the result panel directly, without playing the mission to a decision; only its buttons
    // and focus matter here.
    GameObject::Find("MissionPanels")->GetComponent<InGameMisc>()->ShowResults();
    engine.Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"BackToMapBtn"}));
    EXPECT_EQ(Input::context(), InputContext::Menu) << "the pad's A presses it";
    press(InputNames::Submit);
    engine.Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
}

// The thumbs' controls on a phone's and a desktop's screens: each inside the
// screen, none over another (a tap meant for a button must not move the
// aim stick), and every icon drawn from a registered sprite.
TEST_F(OceanSceneTest, TheTouchControlsNeverOverlapAndShowTheirIcons) {
    struct Size {
        int width, height;
        float uiScale;  // as the window sets it: the shorter side, never below 2/3
    };
    // Each scale is the smaller of width / 1280 and height / 720, raised to 2/3 where it falls
    // below. 1024x768 gives min(0.8, 1.07) = 0.8, and 640x360 gives 0.5, which becomes 2/3. On
    // that small screen the controls are therefore larger in proportion, which makes it the
    // tightest case for overlaps.
    for (const Size size :
         {Size{1280, 720, 1.0f}, Size{640, 360, 2.0f / 3.0f}, Size{1024, 768, 0.8f}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Size and scale are set before the load, so the scene's controls are laid out for this
        // screen from their first frame.
        Screen::SetSize(size.width, size.height);
        RectTransform::SetUiScale(size.uiScale);
        ASSERT_TRUE(engine.LoadScene("Ocean 1"));
        engine.Frames(2);
        std::vector<Rect> boxes;
        for (const char* name :
             {"MoveStick", "AimStick", "MissileButton", "ReverseDisc", "CameraButton"}) {
            GameObject* control = GameObject::Find(name);
            ASSERT_NE(control, nullptr) << name;
            const auto corners = control->GetComponent<RectTransform>()->screenCorners();
            // Corners 0 and 2 are diagonal opposites, so their difference gives the width and
            // height. Corner 0 has to be the one with the smaller x and y for the box to come out
            // positive.
            const Rect box{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                           corners[2].y - corners[0].y};
            EXPECT_GE(box.x, 0.0f) << name;
            EXPECT_GE(box.y, 0.0f) << name;
            EXPECT_LE(box.x + box.width, static_cast<float>(size.width)) << name;
            EXPECT_LE(box.y + box.height, static_cast<float>(size.height)) << name;
            for (const Rect& other : boxes) {
                // Two boxes are apart when one ends before the other begins on at least one axis.
                // Touching edges count as apart: a box from 0 to 100 and another starting at 100
                // pass.
                const bool apart = box.x >= other.x + other.width || other.x >= box.x + box.width ||
                                   box.y >= other.y + other.height || other.y >= box.y + box.height;
                EXPECT_TRUE(apart) << name << " overlaps an earlier control";
            }
            // Added only after the comparison, so a control is not tested against itself and a
            // pair is tested once: ten pairs for the five controls.
            boxes.push_back(box);
        }
        for (const char* icon : {"Icon", "ReverseButton"}) {
            const Image* image = GameObject::Find(icon)->GetComponent<Image>();
            EXPECT_NE(Sprites::Find(image->sprite), nullptr) << icon;
        }
    }
    // Screen size and UI scale are set through static calls and not through the fixture, so they
    // are put back to 1280x720 at scale 1 for the tests that follow.
    Screen::SetSize(1280, 720);
    RectTransform::SetUiScale(1.0f);
}

TEST(OceanValidator, EveryMissingPieceIsListedInOneError) {
    TestEngine engine;
    GameObject::Create("Toggle").AddComponent<CameraToggle>();  // no button, no views
    GameObject::Create("SceneCheck").AddComponent<OceanSceneCheck>();
    LogCapture log;
    // The frame lets OceanSceneCheck run and log its error. The call below fetches the same kind
    // of list directly, so the pieces can be checked one by one.
    engine.Frames(1);
    const std::vector<std::string> missing = FindMissingOceanWiring();
    for (const char* expected :
         {"CameraToggle on \"Toggle\": Button", "gameCamObjects", "observerCamObjects",
          "solid collider on the \"Water\" layer", "Sea: WaterSurface", "Sun: Light",
          "FloorMousePos: instance", "BirdManager: instance", "PlayerShipSpawn: spawn point",
          "DestroyerPatrolRoute: spawn point", "HelicopterSpawn: spawn point",
          "Player ship: an object tagged \"Player\"", "\"Destroyer\": placed in the scene",
          "\"EnemyHelicopter\": placed in the scene", "PoolManager: instance"}) {
        // Looks for the expected text anywhere in a line, so the order of the list, the wording
        // around the text and further missing pieces do not matter.
        EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [&](const std::string& line) {
            return line.find(expected) != std::string::npos;
        })) << expected;
    }
    // Many pieces are missing, yet the count must be exactly 1: the check gathers them into a
    // single error, and the direct call above adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "piece(s) of wiring"));
}

// A half-built fleet: each missing piece of the ship, its gun and launcher,
// a vessel and the pools is named, all in the same list.
TEST(OceanValidator, AHalfBuiltFleetIsListedPieceByPiece) {
    TestEngine engine;
    GameObject& ship = GameObject::Create("Ship");
    // The tag, not the name, makes this the player's ship. The expected lines quote the object's
    // own name, "Ship".
    ship.SetTag(Tags::Player);
    ship.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& gun = GameObject::Create("Loose Gun");
    // The gun hangs under the ship and has its controller but neither a gunName nor a weapon, so
    // both gaps are expected under its own name.
    gun.transform().SetParent(&ship.transform(), false);
    gun.AddComponent<Brinora::PlayerGunController>();
    // A destroyer that exists is expected to be checked for its parts, while the escort, not
    // created here, is reported only as not placed in the scene.
    GameObject& destroyer = GameObject::Create(VesselNames::Destroyer);
    destroyer.AddComponent<Brinora::DeathEffect>();
    GameObject& launcher = GameObject::Create("Pod");
    launcher.AddComponent<Brinora::RocketLauncher>();
    launcher.AddComponent<Brinora::AIWeaponController>();
    GameObject::Create("Pools").AddComponent<Brinora::PoolManager>();
    engine.Frames(1);
    const std::vector<std::string> missing = FindMissingOceanWiring();
    for (const char* expected :
         {"\"Ship\": hull Collider", "\"Ship\": Health", "\"Ship\": FluidDynamicVehicle",
          "\"Ship\": PlayerShipController", "\"Loose Gun\": gunName", "\"Loose Gun\": a weapon",
          "\"Ship\": PlayerMissileLauncher", "\"Destroyer\": Health",
          "\"Destroyer\": DeathEffect.deathEffect", "\"EscortShip\": placed in the scene",
          "\"Pod\": ProjectilePoint", "\"Pod\": turret", "\"Pod\": firingEffect",
          "\"Pools\": MGBulletPool", "\"Pools\": rocketHitFXPool"}) {
        EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [&](const std::string& line) {
            return line.find(expected) != std::string::npos;
        })) << expected;
    }
}

}  // namespace
