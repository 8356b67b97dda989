#pragma once

#include "mission/vehicle.h"

namespace Brinora {

// A helicopter: thrust and turning are ordinary forces on its body, while
// the rotor spins with the throttle and the body (`model`) leans forward
// from `minTilt` to `maxTilt` degrees as the throttle rises.
class Helicopter : public Vehicle {
public:
    Ref<Transform> model;               // the body that tilts
    Ref<Transform> rotor;               // spins about its own vertical axis
    float rotorSpeedMultiplier = 1.0f;  // degrees per frame per unit of speed × throttle
    float minTilt = 0.0f;               // degrees about the local x axis at throttle 0
    float maxTilt = 15.0f;              // at throttle 1

    void Update() override;
    void FixedUpdate() override;
};

}  // namespace Brinora
