#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

class VirtualStick;

namespace Brinora {

class PlayerGunController;

// Aims the player's guns with the mouse: while the pointer's button is held,
// each gun turns towards the sea point under the pointer and fires when that
// lies within its yaw range. It runs after the guns' own stick aim, so the
// pointer wins while held; a finger on one of the screen sticks is no aim,
// since it is steering or aiming through that stick already.
class PointerAim : public Component {
public:
    std::vector<Ref<PlayerGunController>> guns;   // a removed gun's entry tests false
    std::vector<Ref<VirtualStick>> screenSticks;  // optional

    void LateUpdate() override;
};

}  // namespace Brinora
