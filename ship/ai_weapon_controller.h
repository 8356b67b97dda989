#pragma once

#include "ship/targeter.h"
#include "ship/weapon_controller.h"

namespace Brinora {

// Fires its weapon whenever the Targeter on its object holds a target and
// the weapon has a clear shot, and turns the turret towards the target. It
// fires while the turret is still turning, and even when the target lies
// beyond the turret's yaw range.
class AIWeaponController : public WeaponController {
public:
    Ref<Targeter> targeter;
    Ref<Transform> target;  // the targeter's lock, or none

    void Start() override;
    void Update() override;

protected:
    void AcquiredTarget(Transform& newTarget) { target = &newTarget; }
    void LostTarget() { target.Reset(); }
};

}  // namespace Brinora
