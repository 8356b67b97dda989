#pragma once

#include "platform/ref.h"
#include "ship/projectile.h"

class Collider;
class Transform;

namespace Brinora {

// A homing rocket. While its target lives it turns its nose towards it with a
// torque, and its drag rises as it drifts sideways to the right; without a
// target it flies straight on under its thrust.
class Missile : public Projectile {
public:
    float turningSpeed = 0.0f;  // N·m of torque per unit of heading error; copied in at each launch
    float minDrag = 0.0f;       // per second; copied in at each launch
    float maxDrag = 0.0f;
    Ref<Transform> target;  // may be none

    using Projectile::Fire;
    void Fire(Transform* newTarget, int damageAmount, Collider* collIgnore);

    void FixedUpdate() override;
};

}  // namespace Brinora
