#pragma once

#include <cstdint>

// Holds "Ocean 1" (or any sea scene with the same vessels) mid-fight for a
// benchmark, one call before each frame: every few frames the enemies are
// parked around the player's ship, at rest, and every vessel healed; the aim
// turns to another eighth every frame, so each of the player's guns bears in
// turn; a missile is launched every second.
//
// Left alone the fight ends within seconds: the player's guns sink the
// destroyer, the others manoeuvre out of range, and one aim direction brings
// only one of the player's guns to bear. Vessels that are missing are skipped.
namespace FightHolder {

// Five times a second: too seldom to cost a frame anything, often enough that
// the player's guns sink no one and no ship sails out of range.
inline constexpr std::int64_t kParkEveryFrames = 10;
inline constexpr std::int64_t kMissileEveryFrames = 50;  // at 50 frames a second

// Call before frame `frame` (from 0) is played.
void BeforeFrame(std::int64_t frame);

}  // namespace FightHolder
