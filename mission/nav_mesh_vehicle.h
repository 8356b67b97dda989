#pragma once

#include "mission/way_point_vehicle_ai.h"
#include "platform/navigation.h"

namespace Brinora {

// Steering by the navigation mesh: the agent on the object plans the way
// round the islands and drives the body itself, so the vehicle's set-points
// and DScurve go unused. `destination` shows the next corner of the path.
class NavMeshVehicle : public WayPointVehicleAI {
public:
    Ref<NavMeshAgent> nav;

    // A destination may come before Start: the agent is fetched then.
    void SetDestination(Vector3 newDestination) override;
    void Start() override;
    void MoveToDestination() override;
    // Sends the vessel off towards the far corner of the world: the agent
    // refuses a point off the mesh, so it heads for the point of the sea
    // nearest to it. Returns the point it heads for.
    Vector3 Escape();
    // The same towards `farPoint`, which may lie off the mesh.
    Vector3 Escape(Vector3 farPoint);
};

}  // namespace Brinora
