/*
 * Keeps the button and the ship's travel sense in step: a tap changes isOn at once and sends a Dir
 * press and release, while LateUpdate adopts a reversal made by other means.
 */
#include "ship/sprite_swap_toggle.h"

#include "platform/input.h"
#include "platform/input_names.h"

namespace NMenus {

void SpriteSwapToggle::Start() {
    myImg = GetComponent<Image>();
    Show();
}

void SpriteSwapToggle::SwitchToggle() {
    isOn = !isOn;
    Show();
    onToggle.Raise(isOn);
    Input::SetButtonDown(InputNames::Dir);
    awaitingReverse_ = static_cast<bool>(ship);
    // PlayerShipController reverses on the release, not the press, so the ship turns only after
    // this routine runs.
    StartRoutine("ReleaseDir", ReleaseDirNextFrame());
}

Routine SpriteSwapToggle::ReleaseDirNextFrame() {
    co_await NextFrame();
    Input::SetButtonUp(InputNames::Dir);
}

void SpriteSwapToggle::LateUpdate() {
    if (!ship) return;
    const bool ahead = ship->dir >= 0;
    // Until a tap's reversal arrives the ship still shows the old sense.
    if (awaitingReverse_) {
        if (ahead == isOn) awaitingReverse_ = false;
        return;
    }
    if (ahead == isOn) return;
    isOn = ahead;
    Show();
}

void SpriteSwapToggle::Show() {
    if (myImg) myImg->sprite = isOn ? onSprite : offSprite;
}

}  // namespace NMenus
