#pragma once

#include "mission/vehicle.h"

namespace Brinora {

// A ship's hull on the water. Thrust and turning are accelerations, so the
// tuning holds whatever the hull's mass. The hull turns faster the faster it
// goes (it steers by its rudder, so at rest it cannot turn), and its drag
// rises from `minDrag` to `maxDrag` as it drifts sideways, but only when it
// drifts to the right: drifting left, ahead or astern it keeps `minDrag`.
class FluidDynamicVehicle : public Vehicle {
public:
    float minDrag = 0.2f;  // per second
    float maxDrag = 2.0f;  // per second

    void FixedUpdate() override;
};

}  // namespace Brinora
