#pragma once

#include "platform/missing_wiring.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace Brinora {

// What moves a vessel: a component that turns two set-points, `throttle`
// and `turn`, into forces on the rigid body of its object each physics step.
// A controller (a steering component, the escort's behaviour or the
// player's input) writes the set-points; the vehicle only obeys them.
class Vehicle : public Component {
public:
    float speed = 10.0f;     // thrust scale
    float turnSpeed = 1.0f;  // turning scale
    Ref<Rigidbody> rb;       // the object's body, bound at Start
    float throttle = 0.0f;   // thrust set-point, 0..1 from the game's controllers
    float turn = 0.0f;       // turn set-point, -1 full left .. 1 full right

    void SetThrottle(float newThrottle) { throttle = newThrottle; }
    void Steer(float dir) { turn = dir; }

    void Start() override;

protected:
    Vehicle() = default;
    Vehicle(const Vehicle&) = default;

    MissingWiring missing_;
};

}  // namespace Brinora
