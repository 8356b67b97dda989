/*
 * Once a frame, hands one shared sea point to the listed guns that are still active, provided the
 * pointer is held.
 */
#include "ship/pointer_aim.h"

#include "platform/input.h"
#include "platform/ui.h"
#include "ship/player_gun_controller.h"
#include "ship/sea_pointer.h"

namespace Brinora {

void PointerAim::LateUpdate() {
    if (!Input::GetPointerHeld()) return;
    for (const Ref<VirtualStick>& stick : screenSticks) {
        // One held stick cancels pointer aim for all the guns.
        if (stick && stick->held()) return;
    }
    const Vector3 seaPoint = FloorMousePos::MousePosition();
    for (const Ref<PlayerGunController>& gun : guns) {
        if (gun && gun->gameObject().activeInHierarchy()) gun->MousePosTurn(seaPoint);
    }
}

}  // namespace Brinora
