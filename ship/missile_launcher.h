#pragma once

#include "ship/target_based_weapons.h"

namespace Brinora {

// Fires homing missiles from the missile pool at the targeter's lock; a
// missile fired without a lock flies straight.
class MissileLauncher : public TargetBasedWeapons {
public:
    Ref<Transform> target;          // the current lock, or none
    float missileTurnSpeed = 1.0f;  // handed to each missile's turningSpeed
    float minDrag = 0.0f;           // handed to each missile, per second
    float maxDrag = 1.0f;

    bool hasClearShot() override { return true; }
    void FireProjectile() override;
    void OnAcquiredTarget(Transform& newTarget) override { target = &newTarget; }
    void OnLostTarget() override { target.Reset(); }

    void Start() override;
};

}  // namespace Brinora
