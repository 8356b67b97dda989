#include "content/sea/ocean_builder.h"

#include "content/sea/ocean_validator.h"
#include "content/sea/sea_templates.h"
#include "content/synth_clips.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

#include <string>

namespace {

GameObject& SpawnMarker(const std::string& name, const SpawnPoint& spawn) {
    GameObject& marker = GameObject::Create(name);
    marker.transform().SetPosition(spawn.position);
    marker.transform().SetRotation(Quaternion::Euler(0.0f, spawn.headingDegrees, 0.0f));
    return marker;
}

// Where each vessel of the row starts, as named points of the scene. The
// vessels are cloned onto them from their templates.
void VesselSlots(const OceanRow& row) {
    SpawnMarker(std::string(OceanSlots::PlayerShip), row.playerShip);
    SpawnMarker(std::string(OceanSlots::Destroyer), row.destroyer);
    if (!row.destroyerPatrol.empty()) {
        GameObject& route =
            SpawnMarker(std::string(OceanSlots::PatrolRoute), {row.destroyerPatrol.front(), 0.0f});
        for (std::size_t i = 1; i < row.destroyerPatrol.size(); ++i) {
            GameObject& point = GameObject::Create("Waypoint " + std::to_string(i));
            point.transform().SetParent(&route.transform(), false);
            point.transform().SetPosition(row.destroyerPatrol[i]);
        }
    }
    SpawnMarker(std::string(OceanSlots::Escort), row.escort);
    SpawnMarker(std::string(OceanSlots::Helicopter), row.helicopter);
}

}  // namespace

void BuildOcean(const OceanRow& row) {
    RegisterSynthClips();
    SeaPieces::SetUpLayers();
    SeaPieces::Sun();
    SeaPieces::Sea(row.seaSize);
    for (std::size_t i = 0; i < row.islands.size(); ++i) {
        SeaPieces::Island(row.islands[i], static_cast<int>(i));
    }
    VesselSlots(row);
    SeaPieces::Cameras(row.playerShip.position);
    SeaPieces::ViewControls();
    SeaPieces::Birds(row.birdRegionCentre, row.birdRegionRadius);
    // Last, so it checks the wiring once every other object has set itself up.
    GameObject::Create("SceneCheck").AddComponent<OceanSceneCheck>();
}

void BuildOcean1() { BuildOcean(OceanRows()[0]); }
