#include "mission/nav_mesh_vehicle.h"

namespace Brinora {

namespace {

// Far beyond every sea; the agent goes to the nearest reachable edge.
constexpr Vector3 kEscapePoint{1000.0f, 0.0f, 1000.0f};

}  // namespace

void NavMeshVehicle::SetDestination(Vector3 newDestination) {
    if (!nav) nav = GetComponent<NavMeshAgent>();
    if (!missing_.Check(static_cast<bool>(nav), *this, "NavMeshAgent")) return;
    nav->SetDestination(newDestination);
}

void NavMeshVehicle::Start() {
    WayPointVehicleAI::Start();
    if (!nav) nav = GetComponent<NavMeshAgent>();
    missing_.Check(static_cast<bool>(nav), *this, "NavMeshAgent");
}

void NavMeshVehicle::MoveToDestination() {
    Log::Debug("NavMeshVehicle \"", name(), "\" steps");
    if (!nav) return;
    const NavMeshPath& path = nav->path();
    if (path.corners.size() > 1) destination = path.corners[1];
    arrived = nav->remainingDistance() <= nav->stoppingDistance;
}

void NavMeshVehicle::Escape() { SetDestination(kEscapePoint); }

}  // namespace Brinora
