#pragma once

#include "platform/scene.h"

#include <vector>

// The mission HUD of a sea: the marker layer's five templates, and the pieces
// placed in the scene (the marker layer, the out-of-area warning, the missile
// button's face, the lock box on the player's missile targeter and the health
// bars of the vessels).
std::vector<TemplateEntry> HudTemplates();
// Call once the HUD canvas, the touch controls and the vessels are built.
void BuildSeaHud();
