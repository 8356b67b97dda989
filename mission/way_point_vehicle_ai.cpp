/*
 * Turns the destination's distance and bearing into throttle and turn, and updates arrival even
 * with no vehicle bound.
 */
#include "mission/way_point_vehicle_ai.h"

#include "platform/transform.h"
#include "progress/global_functions.h"

#include <algorithm>
#include <cmath>

namespace Brinora {

void WayPointVehicleAI::Start() {
    vehicle = GetComponent<Vehicle>();
    missing_.Check(static_cast<bool>(vehicle), *this, "Vehicle");
}

void WayPointVehicleAI::MoveToDestination() {
    const float distance =
        GlobalFunctions::DistanceOnHorizontalPlane(transform().position(), destination);
    if (vehicle) {
        vehicle->throttle = Math::Clamp01(DScurve.Evaluate(distance));
        const Vector3 local = transform().InverseTransformPoint(destination);
        // A point 3 right and 4 ahead gives about 0.64; one square abeam gives 1.57, cut to 1.
        vehicle->turn = std::clamp(std::atan2(local.x, local.z), -1.0f, 1.0f);
    }
    arrived = distance <= stoppingDistance;
}

}  // namespace Brinora
