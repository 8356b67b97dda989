/*
 * Gathers the wiring gaps of the running ocean scene and logs them together as one error. Each
 * check here appends text to one shared list, so problems are listed in the order the checks run:
 * views, sea, birds and spawn points, with the fleet and mission validators called last. How many
 * vessels and spawn points are expected comes from the table row whose name matches the active
 * scene.
 */
#include "content/sea/ocean_validator.h"

#include "content/sea/fleet_validator.h"
#include "content/sea/mission_validator.h"
#include "content/sea/ocean_table.h"
#include "content/sea/vessel_templates.h"
#include "hud/bird.h"
#include "hud/bird_manager.h"
#include "hud/camera_toggle.h"
#include "hud/floor_mouse_pos.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/ui.h"

namespace {

using Problems = std::vector<std::string>;

// Null entries are skipped, so an empty or all-null list answers false. The tag is tested on the
// camera's own object, which may be a child of the listed one.
bool ViewHasCamera(const std::vector<Ref<GameObject>>& view) {
    for (const Ref<GameObject>& object : view) {
        if (!object) continue;
        if (Camera* camera = object->GetComponentInChildren<Camera>(true);
            camera && camera->gameObject().CompareTag(Tags::MainCamera)) {
            return true;
        }
    }
    return false;
}

void CheckViews(Problems& out) {
    CameraToggle* toggle = CameraToggle::instance.get();
    // The checks below read through the toggle, so without one this single line stands for the
    // whole group.
    if (!toggle) {
        out.emplace_back("CameraToggle: instance");
        return;
    }
    const std::string owner = "CameraToggle on \"" + toggle->name() + "\": ";
    if (!toggle->GetComponent<Button>()) out.push_back(owner + "Button");
    if (!ViewHasCamera(toggle->gameCamObjects))
        out.push_back(owner + "gameCamObjects (a main camera)");
    if (!ViewHasCamera(toggle->observerCamObjects)) {
        out.push_back(owner + "observerCamObjects (a main camera)");
    }
}

void CheckSea(Problems& out) {
    const int water = LayerMask::NameToLayer(Layers::Water);
    std::vector<Collider*> colliders;
    GameObject::FindObjectsOfType(colliders);
    bool floor = false;
    for (const Collider* collider : colliders) {
        // A trigger doesn't count as the floor, and one solid water collider is enough.
        floor = floor || (collider->gameObject().layer() == water && !collider->isTrigger());
    }
    if (!floor) out.emplace_back("Sea: a solid collider on the \"Water\" layer");
    // Water's pair with itself is left out. The loop stops at the first layer still touching, so
    // if layers 3 and 7 both collide, just 3 is listed and 7 appears once 3 is cleared.
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != water && !Physics::GetIgnoreLayerCollision(water, layer)) {
            out.push_back("Layer matrix: \"Water\" still touches layer " + std::to_string(layer));
            break;
        }
    }
    std::vector<WaterSurface*> surfaces;
    GameObject::FindObjectsOfType(surfaces);
    if (surfaces.empty()) out.emplace_back("Sea: WaterSurface");
    std::vector<Light*> lights;
    GameObject::FindObjectsOfType(lights);
    if (lights.empty()) out.emplace_back("Sun: Light");
    if (!NavMesh::isBuilt() || NavMesh::polygonCount() == 0) {
        out.emplace_back("Sea: NavMeshSource (walkable water)");
    }
    if (!FloorMousePos::instance) out.emplace_back("FloorMousePos: instance");
}

void CheckBirds(Problems& out) {
    std::vector<BirdManager*> managers;
    GameObject::FindObjectsOfType(managers);
    if (managers.empty()) {
        out.emplace_back("BirdManager: instance");
        return;
    }
    for (const BirdManager* manager : managers) {
        const std::string owner = "BirdManager on \"" + manager->name() + "\": ";
        if (!manager->BirdTemplate || !manager->BirdTemplate->GetComponent<Bird>()) {
            out.push_back(owner + "BirdTemplate");
        }
        if (!manager->collider || !manager->collider->isTrigger()) {
            out.push_back(owner + "collider (a trigger sphere)");
        }
        if (!manager->seagullSound) out.push_back(owner + "seagullSound");
    }
}

// The spawn points and enemy vessels a scene must hold: its row's, or one
// of each kind when the scene is no row of the table.
struct Expected {
    std::vector<std::string> slots;
    std::vector<std::string> vessels;
};

// Names follow NthName, so they must match the scene's objects exactly. Ocean 3 has two
// destroyers, one escort and one helicopter: that gives four vessels and seven slots, among them
// "DestroyerSpawn" and "DestroyerSpawn 2". A row with no helicopters, such as Ocean 1, expects
// none. The player's ship adds a slot but no vessel.
Expected ExpectedPieces(const OceanRow* row) {
    Expected expected;
    expected.slots.emplace_back(OceanSlots::PlayerShip);
    const auto add = [&](std::size_t count, std::string_view slot, const char* vessel) {
        for (std::size_t i = 0; i < count; ++i) {
            expected.slots.push_back(NthName(slot, i));
            expected.vessels.push_back(NthName(vessel, i));
        }
    };
    add(row ? row->destroyers.size() : 1, OceanSlots::Destroyer, VesselNames::Destroyer);
    add(row ? row->escorts.size() : 1, OceanSlots::Escort, VesselNames::Escort);
    add(row ? row->helicopters.size() : 1, OceanSlots::Helicopter, VesselNames::Helicopter);
    const std::size_t patrols = row ? row->destroyers.size() : 1;
    for (std::size_t i = 0; i < patrols; ++i) {
        // A route keeps its destroyer's number: if just the second destroyer patrols, the name
        // expected is "DestroyerPatrolRoute 2". Testing for a null row first keeps the index from
        // being read without one.
        if (!row || !row->destroyers[i].patrol.empty())
            expected.slots.push_back(NthName(OceanSlots::PatrolRoute, i));
    }
    return expected;
}

void CheckSlots(const std::vector<std::string>& slots, Problems& out) {
    for (const std::string& slot : slots) {
        if (!GameObject::Find(slot)) out.push_back(slot + ": spawn point");
    }
}

}  // namespace

std::vector<std::string> FindMissingOceanWiring() {
    Problems problems;
    CheckViews(problems);
    CheckSea(problems);
    CheckBirds(problems);
    // FindOceanRow gives null for a scene outside the table, which ExpectedPieces accepts. One
    // result feeds both the slot and fleet checks, so their counts agree.
    const Expected expected = ExpectedPieces(FindOceanRow(SceneManager::activeSceneName()));
    CheckSlots(expected.slots, problems);
    FindMissingFleetWiring(problems, expected.vessels);
    FindMissingMissionWiring(problems);
    return problems;
}

// A whole scene logs nothing; otherwise the count comes first and each problem follows on its own
// indented line.
void OceanSceneCheck::Start() {
    const Problems problems = FindMissingOceanWiring();
    if (problems.empty()) return;
    std::string list;
    for (const std::string& problem : problems) list += "\n  - " + problem;
    Log::Error("Scene \"", SceneManager::activeSceneName(), "\" is missing ", problems.size(),
               " piece(s) of wiring:", list);
}
