#pragma once

#include "ship/weapon.h"

namespace Brinora {

// Fires one rocket from the rocket pool along the muzzle's forward axis; the
// rocket deals `DamageAmt` where it strikes.
class RocketLauncher : public Weapon {
public:
    bool hasClearShot() override { return true; }
    void FireProjectile() override;

    void Start() override;

protected:
    // One rocket at `position`, flying along `rotation`'s forward.
    void LaunchRocket(Vector3 position, Quaternion rotation);
};

}  // namespace Brinora
