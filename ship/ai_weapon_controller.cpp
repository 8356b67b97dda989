/*
 * Drives the inherited weapon from the targeter's events: the listeners added in Start set or
 * clear the target, and Update acts on it each frame.
 */
#include "ship/ai_weapon_controller.h"

namespace Brinora {

void AIWeaponController::Start() {
    WeaponController::Start();
    targeter = GetComponent<Targeter>();
    if (!missing_.Check(static_cast<bool>(targeter), *this, "Targeter")) return;
    targeter->onAcquiredTarget.AddListener(static_cast<AIWeaponController*>(this),
                                           &AIWeaponController::AcquiredTarget);
    targeter->onLostTarget.AddListener(static_cast<AIWeaponController*>(this),
                                       &AIWeaponController::LostTarget);
}

void AIWeaponController::Update() {
    if (!weapon) return;
    if (!target) {
        // The flag keeps its last value, so without this reset the weapon would go on firing after
        // the target is lost.
        weapon->firing = false;
        return;
    }
    weapon->firing = weapon->hasClearShot();
    weapon->TurnTowardsPoint(target->position());
}

}  // namespace Brinora
