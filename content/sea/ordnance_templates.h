#pragma once

#include "platform/game_object.h"

// What the guns put into the sea, cloned by the mission's pools: tracers,
// harpoons, rockets, missiles and their hit effects, and the explosion a
// sunk vessel leaves ("ShipExplosion", cloned by its death, never pooled).
namespace OrdnanceNames {
inline constexpr const char* Tracer = "Tracer";
inline constexpr const char* Harpoon = "Harpoon";
inline constexpr const char* Rocket = "Rocket";
inline constexpr const char* Missile = "Missile";
inline constexpr const char* BulletHit = "BulletHit";
inline constexpr const char* RocketHit = "RocketHit";
inline constexpr const char* ShipExplosion = "ShipExplosion";
inline constexpr const char* TargetArea = "TargetArea";
}  // namespace OrdnanceNames

GameObject& BuildTracerTemplate();
GameObject& BuildHarpoonTemplate();
GameObject& BuildRocketTemplate();
GameObject& BuildMissileTemplate();
GameObject& BuildBulletHitTemplate();
GameObject& BuildRocketHitTemplate();
GameObject& BuildShipExplosionTemplate();
// The range circle a targeter shows on the water: a flat loop of line.
GameObject& BuildTargetAreaTemplate();

namespace SeaPieces {
// The mission's PoolManager with its pools, each as large as the most of its
// kind that can be in flight at once.
void Pools();
}  // namespace SeaPieces
