/*
 * Steers a launched missile in each physics step, on top of what Projectile does.
 */
#include "ship/missile.h"

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/transform.h"

#include <algorithm>

namespace Brinora {

void Missile::Fire(Transform* newTarget, int damageAmount, Collider* collIgnore) {
    target = newTarget;
    Projectile::Fire(damageAmount, collIgnore);
}

void Missile::FixedUpdate() {
    Projectile::FixedUpdate();
    if (!target || !rb) return;
    const Transform& own = transform();
    // The sine of the angle by which the velocity leans right of the nose: 30 degrees gives 0.5,
    // drag midway between the limits; leaning left gives 0.
    const float drift =
        std::clamp(Vector3::Dot(rb->velocity().normalized(), own.right()), 0.0f, 1.0f);
    rb->SetDrag(minDrag + (maxDrag - minDrag) * drift);
    const Vector3 toTarget = (target->position() - own.position()).normalized();
    rb->AddTorque(Vector3::Cross(own.forward(), toTarget) * turningSpeed);
}

}  // namespace Brinora
