#pragma once

class Transform;
struct OceanRow;

// The rules of an ocean mission as scene objects: the mission manager with
// its sounds, the whaler spawner, the playing area round the row's sea, the
// pause button, the pause screen with its leave confirmation, and the result
// panel. Build after the player's ship and the HUD canvas. Whalers without
// routes of their own sail `firstPatrol`, the first destroyer's loop, when
// the sea has one.
void BuildMissionRules(const OceanRow& row, Transform* firstPatrol);
