#include "mission/fluid_dynamic_vehicle.h"

#include "platform/transform.h"

#include <algorithm>

namespace Brinora {

void FluidDynamicVehicle::FixedUpdate() {
    if (!rb) return;
    const Vector3 velocity = rb->velocity();
    // normalized() of a body at rest is zero, which gives minDrag.
    const float drift = Vector3::Dot(velocity.normalized(), transform().right());
    rb->SetDrag(Math::Lerp(minDrag, maxDrag, drift));
    rb->AddRelativeForce({0.0f, 0.0f, throttle * speed}, ForceMode::Acceleration);
    const float yaw = std::clamp(velocity.magnitude() * turnSpeed * turn, -turnSpeed, turnSpeed);
    rb->AddRelativeTorque({0.0f, yaw, 0.0f}, ForceMode::Acceleration);
}

}  // namespace Brinora
