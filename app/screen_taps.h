#pragma once

#include <string_view>
#include <vector>

class Button;
class GameObject;
class Tutorial;

// What a player's finger does in the headless runner: a tap at the centre of
// what the screen shows, delivered by the next frame's pointer input, so it
// lands (or is swallowed) exactly as a real touch would.
namespace ScreenTaps {

// Taps the centre of the object's rectangle where it is drawn; false when it
// is not on screen (inactive, or no rectangle).
bool Tap(const GameObject& object);
// Taps the active object of that name; false when none is on screen.
bool TapNamed(std::string_view name);
// The button the step on screen of any shown tutorial waits for (its own
// Next button, or the interface's button it points at), once it takes
// presses; nullptr when no step waits for a button on screen. `scratch` is
// the caller's list, kept so a frame of play allocates nothing.
const Button* TutorialButton(std::vector<Tutorial*>& scratch);

}  // namespace ScreenTaps
