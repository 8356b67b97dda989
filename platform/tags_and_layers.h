#pragma once

// Tags the game gives its objects (GameObject::SetTag) and finds them by. Of
// these the engine itself looks up only the main camera.
namespace Tags {
inline constexpr const char* MainCamera = "MainCamera";  // the camera the scene is drawn through
inline constexpr const char* Player = "Player";          // the player's ship
inline constexpr const char* Whale = "Whale";            // every whale; the targeters look for it
}  // namespace Tags

// Names of the built-in layers (LayerMask), with their index. The game names
// its own layers from 8 up, at start-up.
namespace Layers {
inline constexpr const char* Default = "Default";               // 0
inline constexpr const char* TransparentFX = "TransparentFX";   // 1
inline constexpr const char* IgnoreRaycast = "Ignore Raycast";  // 2: skipped by default raycasts
inline constexpr const char* Water = "Water";                   // 4: the sea the ships sail on
inline constexpr const char* UI = "UI";                         // 5
inline constexpr const char* Birds = "Birds";  // 8, named by the sea: gulls and their flight sphere
inline constexpr const char* Whales = "Whales";  // 9, named by the sea: the whales' bodies
}  // namespace Layers
