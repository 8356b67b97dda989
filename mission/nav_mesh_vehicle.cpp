#include "mission/nav_mesh_vehicle.h"

#include "platform/log.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <limits>

namespace Brinora {

namespace {

// Far beyond every sea, in the direction the company's ships run off to.
constexpr Vector3 kEscapePoint{1000.0f, 0.0f, 1000.0f};
// Metres the way left must shrink by to count as progress.
constexpr float kProgress = 1.0f;
// Off the mesh the hull drifts at the speed it was pushed: back soon.
constexpr float kOffMeshSeconds = 1.0f;

}  // namespace

void NavMeshVehicle::SetDestination(Vector3 newDestination) {
    if (!nav) nav = GetComponent<NavMeshAgent>();
    if (!missing_.Check(static_cast<bool>(nav), *this, "NavMeshAgent")) return;
    nav->SetDestination(newDestination);
}

void NavMeshVehicle::Start() {
    // The agent drives the ship: a Vehicle is only bound if there is one.
    vehicle = GetComponent<Vehicle>();
    if (!nav) nav = GetComponent<NavMeshAgent>();
    missing_.Check(static_cast<bool>(nav), *this, "NavMeshAgent");
}

void NavMeshVehicle::MoveToDestination() {
    Log::Debug("NavMeshVehicle \"", name(), "\" steps");
    if (!nav) return;
    const NavMeshPath& path = nav->path();
    if (path.corners.size() > 1) destination = path.corners[1];
    arrived = nav->remainingDistance() <= nav->stoppingDistance;
    WatchProgress();
}

void NavMeshVehicle::WatchProgress() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const bool offMesh = NavMesh::isBuilt() && !nav->isOnNavMesh();
    if (!offMesh) {
        const float remaining = nav->remainingDistance();
        if (!nav->hasPath() || arrived || nav->isStopped ||
            remaining < bestRemaining_ - kProgress) {
            bestRemaining_ = remaining;
            stalledFor_ = 0.0f;
            return;
        }
    }
    stalledFor_ += dt;
    if (stalledFor_ >= (offMesh ? kOffMeshSeconds : stallSeconds)) PlanAgainFromTheMesh();
}

void NavMeshVehicle::PlanAgainFromTheMesh() {
    stalledFor_ = 0.0f;
    bestRemaining_ = std::numeric_limits<float>::infinity();
    const Vector3 here = transform().position();
    Vector3 onMesh;
    if (!NavMesh::SamplePosition(here, onMesh, std::numeric_limits<float>::infinity())) return;
    Log::Debug("NavMeshVehicle \"", name(), "\" makes no way and plans again");
    // At rest on the mesh, with its destination planned again from there.
    nav->Warp({onMesh.x, here.y, onMesh.z});
}

Vector3 NavMeshVehicle::Escape() { return Escape(kEscapePoint); }

Vector3 NavMeshVehicle::Escape(Vector3 farPoint) {
    // An agent told a point off its mesh keeps no path and the ship would
    // stop where it is; the sea's nearest point is as far as it can go.
    Vector3 onMesh = farPoint;
    if (!NavMesh::SamplePosition(farPoint, onMesh, std::numeric_limits<float>::infinity()))
        onMesh = farPoint;  // no mesh yet: the agent keeps it until there is one
    SetDestination(onMesh);
    return onMesh;
}

}  // namespace Brinora
