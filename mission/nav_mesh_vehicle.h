#pragma once

#include "mission/way_point_vehicle_ai.h"
#include "platform/navigation.h"

#include <limits>

namespace Brinora {

// Steering by the navigation mesh: the agent on the object plans the way
// round the islands and drives the body itself, so the vehicle's set-points
// and DScurve go unused. `destination` shows the next corner of the path.
//
// A vessel that gains no metre along its path for `stallSeconds` (a hull
// caught on a shore), or that was pushed off the mesh, where the agent can
// no longer steer and the hull would drift on for ever, settles at the
// mesh's nearest point and plans its way again from there.
class NavMeshVehicle : public WayPointVehicleAI {
public:
    Ref<NavMeshAgent> nav;
    float stallSeconds = 5.0f;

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

private:
    void WatchProgress();
    void PlanAgainFromTheMesh();

    // The shortest way left seen since the last progress.
    float bestRemaining_ = std::numeric_limits<float>::infinity();
    float stalledFor_ = 0.0f;  // seconds without progress, or off the mesh
};

}  // namespace Brinora
