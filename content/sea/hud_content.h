#pragma once

#include "platform/math.h"
#include "platform/scene.h"

#include <vector>

class GameObject;
class Transform;

// The mission HUD of a sea: the marker layer's five templates, and the pieces
// placed in the scene (the marker layer, the out-of-area warning, the missile
// button with its reload face, the lock box on the player's missile targeter
// and the health bars of the vessels).
std::vector<TemplateEntry> HudTemplates();

// The missile button on `canvas`, `size` across with its bottom-right corner
// at `offset` from the canvas's; its disc is the launcher's reload face once
// the HUD is built. The caller wires what a tap does.
GameObject& BuildMissileButton(Transform& canvas, Vector2 offset, float size);

// What the sea's builders hand the HUD: its canvas, and what it marks.
struct SeaHudParts {
    Transform& canvas;
    GameObject* playerShip = nullptr;     // none when the scene could not place it
    std::vector<GameObject*> vessels;     // the company's fleet at the start
    GameObject* missileButton = nullptr;  // from BuildMissileButton
};
// Call once the touch controls, the vessels and the mission rules (with the
// playing area the out-of-area warning watches) are built.
void BuildSeaHud(const SeaHudParts& parts);
