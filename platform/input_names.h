#pragma once

// The named controls the game reads through Input. The engine binds the
// keyboard, gamepads and on-screen controls to these names; a name that is
// not here reads 0 or false.
namespace InputNames {

// Axes, each in [-1, 1], up and right positive.
inline constexpr const char* Horizontal = "Horizontal";  // steer
inline constexpr const char* Vertical = "Vertical";      // throttle
inline constexpr const char* AimX = "AimX";              // aim the guns
inline constexpr const char* AimY = "AimY";
inline constexpr const char* CamH = "CamH";  // turn the camera around the ship

// Buttons.
inline constexpr const char* Dir = "Dir";          // reverse the ship's direction
inline constexpr const char* Missile = "Missile";  // fire a missile
inline constexpr const char* Cancel = "Cancel";    // close the topmost dialog or menu
inline constexpr const char* Submit = "Submit";    // press the focused button
// Moving the focus between the buttons of a screen without a pointer.
inline constexpr const char* MenuUp = "MenuUp";
inline constexpr const char* MenuDown = "MenuDown";
inline constexpr const char* MenuLeft = "MenuLeft";
inline constexpr const char* MenuRight = "MenuRight";
inline constexpr const char* MenuNext = "MenuNext";  // the next in reading order

}  // namespace InputNames
