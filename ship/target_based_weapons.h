#pragma once

#include "ship/targeter.h"
#include "ship/weapon.h"

namespace Brinora {

// A weapon that follows the Targeter on its own object: its Start subscribes
// the two handlers below (as the concrete weapon overrides them) to the
// targeter's lock and loss. Subclasses with a Start of their own call this
// one first.
class TargetBasedWeapons : public Weapon {
public:
    Ref<Targeter> targeter;

    virtual void OnAcquiredTarget(Transform& target) = 0;
    virtual void OnLostTarget() = 0;

    void Start() override;
};

}  // namespace Brinora
