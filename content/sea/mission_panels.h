#pragma once

struct OceanRow;

// The rules of an ocean mission as scene objects: the mission manager with
// its sounds, the whaler spawner, the playing area round the row's sea, the
// pause button, the pause screen with its leave confirmation, and the result
// panel. Build after the player's ship and the HUD canvas.
void BuildMissionRules(const OceanRow& row);
