#pragma once

#include "platform/game_object.h"

// The vessels of an ocean, as templates the builder clones onto the row's
// spawn points: the organisation's ship in teal, the whaling company's
// destroyer, escort and helicopter in rust red.
namespace VesselNames {
inline constexpr const char* PlayerShip = "PlayerShip";
inline constexpr const char* Destroyer = "Destroyer";
inline constexpr const char* Escort = "EscortShip";
inline constexpr const char* Helicopter = "EnemyHelicopter";
// What the player's targeters look for on the company's vessels.
inline constexpr const char* EnemyTag = "Enemy";
// The player's missile launcher, which carries the targeter and its range circle.
inline constexpr const char* MissileRail = "Missile Launcher";
}  // namespace VesselNames

GameObject& BuildPlayerShipTemplate();
GameObject& BuildDestroyerTemplate();
GameObject& BuildEscortTemplate();
GameObject& BuildHelicopterTemplate();
