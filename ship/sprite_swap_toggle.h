#pragma once

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "ship/player_ship_controller.h"

#include <string>

namespace NMenus {

using ToggleEvent = Event<bool>;

// The on-screen button that reverses the player's ship. A tap flips it,
// shows the matching sprite, and taps the "Dir" control (held for one frame)
// so the ship reverses exactly once. With `ship` wired the sprite also
// follows the ship's sense when the keyboard or a gamepad reversed it.
class SpriteSwapToggle : public Component {
public:
    std::string onSprite;   // shown while on (ahead)
    std::string offSprite;  // shown while off (astern)
    ToggleEvent onToggle;   // with the new isOn
    Ref<Image> myImg;       // the image on this object, bound at Start
    bool isOn = true;
    Ref<Brinora::PlayerShipController> ship;  // optional

    void Start() override;
    void LateUpdate() override;
    // Bound to the toggle's button.
    void SwitchToggle();

private:
    void Show();
    Routine ReleaseDirNextFrame();

    bool awaitingReverse_ = false;  // a tap's reversal has not reached the ship yet
};

}  // namespace NMenus
