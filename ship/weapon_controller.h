#pragma once

#include "ship/weapon.h"

namespace Brinora {

// Pulls the trigger and points the turret of the Weapon on its own object;
// the player's gun controller and the automatic ones derive from it.
// Subclasses with a Start of their own call this one first.
class WeaponController : public Component {
public:
    Ref<Weapon> weapon;  // bound at Start

    void Start() override;

protected:
    MissingWiring missing_;
};

}  // namespace Brinora
