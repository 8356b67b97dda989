// The mission's wiring in the authored "Ocean 1": each piece taken out of the
// whole scene is named by the scene check, with its object and field.
#include "content/build_list.h"
#include "content/sea/ocean_validator.h"
#include "hud/world_ui.h"
#include "mission/enemy_spawner.h"
#include "mission/game_manager.h"
#include "mission/in_game_misc.h"
#include "mission/mission_area.h"
#include "mission/result_screen.h"
#include "mission/whale_group.h"
#include "mission/whale_healer.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The object must be active in the loaded scene and carry a T, since the result is dereferenced.
// The check is an EXPECT because gtest's ASSERT can't be used in a function that returns a value.
template <class T>
T& In(const char* object) {
    GameObject* found = GameObject::Find(object);
    EXPECT_NE(found, nullptr) << object;
    return *found->GetComponent<T>();
}

// Reached through the manager, so it works only while the manager and its whalerSpawner are still
// in place; the removals that use it change the spawner's own fields and leave that link alone.
EnemySpawner& Spawner() { return *GameManager::instance->whalerSpawner; }

// Has the form of a template builder, so it can be registered in place of a real one. The object
// it makes is given a name and no marker component, which is what the last removal needs.
GameObject& BareTemplate() { return GameObject::Create("Bare"); }

// One way to break the scene. The text in what labels a failure, remove runs against the loaded
// scene, and each entry of named has to turn up in the check's list.
struct RemovedPiece {
    const char* what;
    std::function<void()> remove;
    std::vector<const char*> named;  // each a part of a line of the list
};

// The table is built once, but its functions run later, each in a scene of its own. They therefore
// capture nothing and look their objects up when called; a pointer kept here would outlive the
// scene it came from.
const std::vector<RemovedPiece>& Removals() {
    static const std::vector<RemovedPiece> removals = {
        {"the manager",
         [] { Destroy(*GameObject::Find("GameManager")); },
         {"GameManager: instance"}},
        {"a manager's sound",
         [] { GameManager::instance->ASWhaleDead.Reset(); },
         {"GameManager on \"GameManager\": ASWhaleDead"}},
        {"the manager's spawner",
         [] { GameManager::instance->whalerSpawner.Reset(); },
         {"GameManager on \"GameManager\": whalerSpawner"}},
        {"every spawn point beside the ship",
         [] {
             // Every point goes to the ship's own position. The check is content with one point
             // farther than SpawnDistWithPlayer, so leaving a single distant one would hide the
             // problem.
             const Vector3 start = GameObject::FindWithTag(Tags::Player)->transform().position();
             for (const Ref<Transform>& point : Spawner().SpawnPoints) point->SetPosition(start);
         },
         {"\"WhalerSpawner\": SpawnPoints (one farther than SpawnDistWithPlayer)"}},
        {"a template that is no whaler",
         [] { Spawner().EnemyObj = GameObject::Create("Rowboat"); },
         {"EnemyObj's Health", "EnemyObj's AttackVehicleAI"}},
        {"no whaler at once", [] { Spawner().maxEnemies = 0; }, {"maxEnemies (at least 1)"}},
        {"no whaler in all",
         [] { Spawner().totalEnemiesToSpawn = 0; },
         {"totalEnemiesToSpawn (at least 1)"}},
        {"a result label",
         [] { ResultScreen::instance->WhalesLostTxt.Reset(); },
         {"ResultScreen on \"ResultScreen\": WhalesLostTxt"}},
        {"the result screen",
         [] { Destroy(*ResultScreen::instance); },
         {"ResultScreen: instance", "InGameMisc on \"MissionPanels\": ResultScreen"}},
        {"the pause panel",
         [] { In<InGameMisc>("MissionPanels").PauseScreen.Reset(); },
         {"InGameMisc on \"MissionPanels\": PauseScreen"}},
        {"the leave confirmation",
         [] { In<InGameMisc>("MissionPanels").LeaveConfirm.Reset(); },
         {"InGameMisc on \"MissionPanels\": LeaveConfirm"}},
        {"the area", [] { Destroy(*GameObject::Find("MissionArea")); }, {"MissionArea: instance"}},
        {"the area's grace",
         [] { MissionArea::instance->timeAllowedOutSide = 0.0f; },
         {"MissionArea on \"MissionArea\": timeAllowedOutSide (above 0)"}},
        {"the ship outside the area",
         [] {
             // The area moves and the ship stays, which leaves the ship outside without touching
             // anything else about it.
             MissionArea::instance->transform().SetPosition({5000.0f, 0.0f, 5000.0f});
         },
         {"the player's ship starts outside it"}},
        {"the whales' register",
         [] { Destroy(*GameObject::Find("WhaleTargeter")); },
         {"WhaleTargeter: singleton"}},
        // The whales bleed 0.5 a second: a point every 2 s only keeps level.
        {"a healer as slow as the bleeding",
         [] { In<Brinora::WhaleHealer>("HealingZone 2").healingTime = 2.0f; },
         {"WhaleHealer on \"HealingZone 2\": healingTime"}},
        {"a pod's route",
         [] { In<Brinora::WhaleGroup>("Pod 1").WayPointParent.Reset(); },
         {"WhaleGroup on \"Pod 1\": WayPointParent"}},
        {"a pod's whales",
         [] { In<Brinora::WhaleGroup>("Pod 2").whales.clear(); },
         {"WhaleGroup on \"Pod 2\": whales"}},
        {"the marker layer", [] { Destroy(*GameObject::Find("WorldUI")); }, {"WorldUI: instance"}},
        {"a marker template without its marker",
         [] { Resources::Register(WorldUI::kWhaleHealth, &BareTemplate); },
         {"WorldUI: template \"WhaleHlth\" (a WhaleHlthUI)"}},
    };
    return removals;
}

// Loads the whole scene, takes one piece out and reads the list of missing wiring, once per row.
// Only the expected parts are looked for, so further lines caused by the same removal do not fail
// the test.
TEST(MissionWiring, EachPieceTakenOutOfOceanOneIsNamed) {
    for (const RemovedPiece& removal : Removals()) {
        SCOPED_TRACE(removal.what);
        // A new engine for each row, so that what one removal destroyed or changed is not still
        // missing in the next.
        TestEngine engine{GameBuildList()};
        for (const TemplateEntry& entry : GameTemplates())
            Resources::Register(entry.name, entry.build);
        ASSERT_TRUE(engine.LoadScene("Ocean 1"));
        // The scene runs a frame while whole, so the piece is taken from a mission already under
        // way.
        engine.Frames(1);
        removal.remove();
        engine.Frames(1);  // a destroyed object is gone at the end of the frame
        const std::vector<std::string> missing = FindMissingOceanWiring();
        for (const char* expected : removal.named) {
            // A match anywhere in a line is enough, so a row can quote just the object and field
            // and leave out the rest of the wording.
            EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [&](const std::string& line) {
                return line.find(expected) != std::string::npos;
            })) << expected;
        }
    }
}

}  // namespace
