#pragma once

#include "content/sea/ocean_table.h"
#include "platform/game_object.h"

// The sea's own physics layers, by index, so templates built before the
// first ocean can already mask them.
namespace SeaLayers {
inline constexpr int Birds = 8;
inline constexpr int Whales = 9;
}  // namespace SeaLayers

// Pieces every ocean is built from: the sea, islands, the two camera rigs,
// the gulls. Each makes its objects in the scene being built.
namespace SeaPieces {

// Names the sea's own physics layers (from 8 up) once per run and sets which
// layers touch: the sea's flat collider is there for the pointer's ray alone,
// and the gulls touch only their flight sphere.
void SetUpLayers();

void Sea(float size);
void Island(const IslandLayout& island, int index);
void Sun();
// The game view's rig (north-up, looking down) and the observer's, both over
// the player's ship.
void Cameras(Vector3 start);
// The mission's HUD canvas with the screen control of the views, the camera
// button; the canvas is the one later builders put their controls on.
Transform& ViewControls();
void Birds(Vector3 centre, float radius);

}  // namespace SeaPieces

// The template of one gull ("Gull"): a small white body with grey wings.
GameObject& BuildGullTemplate();
