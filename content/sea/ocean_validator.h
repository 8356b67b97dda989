#pragma once

#include "platform/component.h"

#include <string>
#include <string_view>
#include <vector>

// Names of the ocean scene's vessel spawn points.
namespace OceanSlots {
inline constexpr std::string_view PlayerShip = "PlayerShipSpawn";
inline constexpr std::string_view Destroyer = "DestroyerSpawn";
inline constexpr std::string_view PatrolRoute = "DestroyerPatrolRoute";
inline constexpr std::string_view Escort = "EscortSpawn";
inline constexpr std::string_view Helicopter = "HelicopterSpawn";
}  // namespace OceanSlots

// Every piece of an ocean scene's wiring that is missing in the running scene,
// each as "object: field" (empty when the scene is whole).
std::vector<std::string> FindMissingOceanWiring();

// Checks the scene once it has set itself up and reports every missing piece
// in one error, so a designer sees the whole list from one run.
class OceanSceneCheck : public Component {
public:
    void Start() override;
};
