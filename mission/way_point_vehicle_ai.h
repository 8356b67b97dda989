#pragma once

#include "mission/vehicle.h"
#include "platform/curve.h"

namespace Brinora {

// Steers the Vehicle on its object towards `destination` every frame: the
// throttle comes from the distance through `DScurve`, the turn from the
// destination's bearing off the bow in radians (full turn from about 57
// degrees off), and `arrived` tells whether it is within `stoppingDistance`.
class WayPointVehicleAI : public Component {
public:
    float stoppingDistance = 5.0f;  // metres, on the |dx| + |dz| measure
    bool arrived = false;           // found at the destination by the last step
    Vector3 destination;
    Ref<Vehicle> vehicle;  // bound at Start
    Curve DScurve;         // distance (metres) to throttle; set by the behaviour

    virtual void SetDestination(Vector3 newDestination) { destination = newDestination; }
    void Start() override;
    virtual void MoveToDestination();

    void Update() override { MoveToDestination(); }

protected:
    MissingWiring missing_;
};

}  // namespace Brinora
