#pragma once

#include "content/synth_clips.h"
#include "platform/game_object.h"

#include <initializer_list>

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

namespace Brinora {
class Weapon;
}

// The weapon's shots heard from the object, one of `clips` at random each.
void ShotSound(GameObject& object, Brinora::Weapon& weapon,
               std::initializer_list<const char*> clips = {ClipNames::Gunshot1, ClipNames::Gunshot2,
                                                           ClipNames::Gunshot3});
// Hits on the vessel heard as `clip`, from a source of its own on the hull.
void HitSounds(GameObject& vessel, const char* clip, float spatialBlend);

GameObject& BuildPlayerShipTemplate();
GameObject& BuildDestroyerTemplate();
GameObject& BuildEscortTemplate();
GameObject& BuildHelicopterTemplate();
