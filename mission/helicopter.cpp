#include "mission/helicopter.h"

#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>

namespace Brinora {

void Helicopter::Update() {
    // The rotor turns by a fixed angle a frame: it is only a look, and a
    // fast blur reads the same at any frame rate.
    if (rotor) rotor->Rotate({0.0f, speed * throttle * rotorSpeedMultiplier, 0.0f});
    if (model) {
        const float tilt = Math::Lerp(minTilt, maxTilt, throttle);
        model->SetLocalRotation(Quaternion::Slerp(model->localRotation(),
                                                  Quaternion::Euler(tilt, 0.0f, 0.0f),
                                                  std::min(Time::deltaTime(), 1.0f)));
    }
}

void Helicopter::FixedUpdate() {
    if (!rb) return;
    rb->AddRelativeForce({0.0f, 0.0f, throttle * speed}, ForceMode::Force);
    rb->AddRelativeTorque({0.0f, turnSpeed * turn, 0.0f}, ForceMode::Force);
}

}  // namespace Brinora
