#pragma once

#include "ship/weapon.h"

#include <cstdint>

namespace Brinora {

// A gun whose shot is an instant hit ray from the muzzle: what the ray
// strikes takes the damage at once, and a tracer from the bullet pool flies
// to the hit point (or the full range) only to show the shot. The muzzle sits
// inside the vessel's own hull collider, which a ray starting inside does not
// hit, so a gun never strikes its own vessel.
class MachineGun : public Weapon {
public:
    std::uint32_t bulletHitLayer = Physics::kDefaultRaycastLayers;  // what the ray can strike
    float maxDistance = 50.0f;                                      // metres of range

    bool hasClearShot() override { return true; }
    void FireProjectile() override;

    void Start() override;
};

}  // namespace Brinora
