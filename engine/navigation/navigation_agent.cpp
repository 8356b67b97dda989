// NavMeshAgent: a Detour path corridor for planning and following the path,
// and our own steering along its corners.
//
// Why not dtCrowd: a crowd agent has its own speed model with no turning rate
// (it slides sideways, which a ship must not), lives in a fixed-size pool, and
// may take the other side of a near-tie than the path it would report, so the
// corners game code reads (a vessel steers for the second one) would not be
// the way the agent goes. With a corridor the reported path is the followed one.
#include "engine/navigation/navigation_world.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kMaxPathPolygons = 256;
constexpr int kMaxCorners = 32;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// A transform moved farther than this by something else (metres) is a teleport.
constexpr float kTeleportDistance = 0.5f;

float Horizontal(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

namespace detail {

struct AgentState {
    AgentState() {
        corridor.init(kMaxPathPolygons);
        path.corners.reserve(kMaxCorners + 1);
    }

    dtPathCorridor corridor;
    std::uint32_t generation = 0;  // of the mesh the corridor was made on
    bool placed = false;           // the corridor holds the agent's polygon
    bool hasDestination = false;
    bool pending = false;  // the destination waits to be planned
    bool hasPath = false;
    Vector3 destination;
    NavMeshPath path;
    float remaining = std::numeric_limits<float>::infinity();
    Vector3 velocity;
};

}  // namespace detail

using detail::AgentState;

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<AgentState>()) {}

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      isStopped(other.isStopped),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      state_(std::make_unique<AgentState>()) {}

NavMeshAgent::~NavMeshAgent() = default;

namespace {

NavigationWorld* MeshWorld() {
    if (!NavigationWorld::HasCurrent() || !NavigationWorld::Current().isBuilt()) return nullptr;
    return &NavigationWorld::Current();
}

// Half extents of the search for the polygon under an agent or a destination.
void SearchBox(const NavigationWorld& world, float* half) {
    const NavMeshBuildSettings& settings = world.settings();
    half[0] = half[2] = settings.agentRadius * 2.0f + settings.cellSize * 2.0f;
    half[1] = settings.agentHeight * 2.0f;
}

// Finds the agent's polygon; false if it is off the mesh.
bool Place(AgentState& state, NavigationWorld& world, Vector3 position) {
    const float at[3] = {position.x, position.y, position.z};
    float half[3];
    SearchBox(world, half);
    dtPolyRef ref = 0;
    float nearest[3];
    state.placed = world.FindNearest(at, half, ref, nearest);
    state.generation = world.generation();
    if (state.placed) state.corridor.reset(ref, nearest);
    return state.placed;
}

// Plans from the agent's polygon to the destination, or to the reachable
// point nearest to it.
void Plan(AgentState& state, NavigationWorld& world) {
    state.pending = false;
    state.hasPath = false;
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    float end[3];
    state.path.status =
        world.FindPolygons(state.corridor.getFirstPoly(), state.corridor.getPos(),
                           state.destination, polygons, kMaxPathPolygons, count, end);
    if (state.path.status == NavMeshPathStatus::PathInvalid) return;
    state.corridor.setCorridor(end, polygons, count);
    state.hasPath = true;
}

// The corners of a way from `start` (the agent, at its own height) along
// `polygons`, with its horizontal length.
float StraightPath(const NavigationWorld& world, Vector3 start, const float* startOnMesh,
                   const float* end, const dtPolyRef* polygons, int count,
                   std::vector<Vector3>& corners) {
    corners.clear();
    corners.push_back(start);
    float points[kMaxCorners * 3];
    int found = 0;
    world.query().findStraightPath(startOnMesh, end, polygons, count, points, nullptr, nullptr,
                                   &found, kMaxCorners);
    float length = 0.0f;
    for (int i = 1; i < found; ++i) {  // the first is the start again
        const Vector3 corner = FromDetour(points + static_cast<std::ptrdiff_t>(i) * 3);
        length += Horizontal(corners.back(), corner);
        corners.push_back(corner);
    }
    return length;
}

// The corners from the agent (at its own height) to the end, and the
// horizontal length along them.
void UpdateCorners(AgentState& state, NavigationWorld& world, Vector3 position) {
    state.path.corners.clear();
    if (!state.hasPath) {
        state.remaining = std::numeric_limits<float>::infinity();
        return;
    }
    state.path.corners.push_back(position);
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int count = state.corridor.findCorners(corners, flags, refs, kMaxCorners, &world.query(),
                                                 &world.filter());
    state.remaining = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = FromDetour(corners + static_cast<std::ptrdiff_t>(i) * 3);
        state.remaining += Horizontal(state.path.corners.back(), corner);
        state.path.corners.push_back(corner);
    }
}

}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
    AgentState& state = *state_;
    // Asked every frame with the same point, nothing needs planning again.
    if (state.hasDestination && !state.pending && state.hasPath &&
        Horizontal(target, state.destination) < 1e-3f &&
        std::fabs(target.y - state.destination.y) < 1e-3f) {
        return true;
    }
    state.destination = target;
    state.hasDestination = true;
    state.pending = true;
    NavigationWorld* world = MeshWorld();
    // Before its start, or without a mesh under it, the destination waits.
    if (!world || !state.placed || state.generation != world->generation() || !isActiveAndEnabled())
        return true;
    Plan(state, *world);
    UpdateCorners(state, *world, nextPosition());
    return state.hasPath;
}

Vector3 NavMeshAgent::destination() const { return state_->destination; }

void NavMeshAgent::ResetPath() {
    AgentState& state = *state_;
    state.hasDestination = false;
    state.pending = false;
    state.hasPath = false;
    state.path.corners.clear();
    state.path.status = NavMeshPathStatus::PathInvalid;
    state.remaining = std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::hasPath() const { return state_->hasPath; }
bool NavMeshAgent::pathPending() const { return state_->pending; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return state_->path.status; }
const NavMeshPath& NavMeshAgent::path() const { return state_->path; }
float NavMeshAgent::remainingDistance() const { return state_->remaining; }
Vector3 NavMeshAgent::velocity() const { return state_->velocity; }

Vector3 NavMeshAgent::nextPosition() const {
    const Vector3 own = transform().position();
    if (!isOnNavMesh() || updatePosition) return own;
    const Vector3 at = FromDetour(state_->corridor.getPos());
    return {at.x, own.y, at.z};
}

bool NavMeshAgent::Warp(Vector3 position) {
    AgentState& state = *state_;
    NavigationWorld* world = MeshWorld();
    if (!world) return false;
    const float at[3] = {position.x, position.y, position.z};
    float half[3];
    SearchBox(*world, half);
    dtPolyRef ref = 0;
    float nearest[3];
    if (!world->FindNearest(at, half, ref, nearest)) return false;
    transform().SetPosition({nearest[0], position.y, nearest[2]});
    state.velocity = Vector3::zero();
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    state.corridor.reset(ref, nearest);
    state.placed = isActiveAndEnabled();
    state.generation = world->generation();
    if (!state.hasDestination) return true;
    state.pending = true;
    if (state.placed) {
        Plan(state, *world);
        UpdateCorners(state, *world, transform().position());
    }
    return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    const AgentState& state = *state_;
    if (!isOnNavMesh()) {
        path.corners.clear();
        path.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return NavMesh::CalculatePath(FromDetour(state.corridor.getPos()), target, path);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    NavigationWorld* world = MeshWorld();
    if (!world) return false;
    const float at[3] = {from.x, from.y, from.z};
    float half[3];
    SearchBox(*world, half);
    dtPolyRef startRef = 0;
    float start[3];
    if (!world->FindNearest(at, half, startRef, start)) return false;
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    float end[3];
    path.status = world->FindPolygons(startRef, start, to, polygons, kMaxPathPolygons, count, end);
    if (path.status == NavMeshPathStatus::PathInvalid) return false;
    StraightPath(*world, from, start, end, polygons, count, path.corners);
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavigationWorld* world = MeshWorld();
    return world && state_->placed && state_->generation == world->generation();
}

void NavMeshAgent::Awake() { state_->placed = false; }

void NavMeshAgent::OnDisable() {
    // Placed again when it comes back; its destination is kept.
    AgentState& state = *state_;
    state.placed = false;
    state.velocity = Vector3::zero();
    if (state.hasDestination) state.pending = true;
}

namespace {

float YawDegrees(Vector3 direction) {
    return std::atan2(direction.x, direction.z) / kRadiansPerDegree;
}

// Degrees from `forward` to `heading` about the vertical, within ±180.
float TurnDegrees(Vector3 forward, Vector3 heading) {
    return std::remainder(YawDegrees(heading) - YawDegrees(forward), 360.0f);
}

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void NavMeshAgent::Update() {
    AgentState& state = *state_;
    NavigationWorld* world = MeshWorld();
    if (!world) return;
    Transform& own = transform();
    const Vector3 objectAt = own.position();
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body && !body->isActiveAndEnabled()) body = nullptr;

    // Settle where the agent is: on a new mesh, first thing, or after a teleport.
    if (state.placed && state.generation != world->generation()) {
        state.placed = false;
        state.hasPath = false;
        if (state.hasDestination) state.pending = true;
    }
    if (state.placed && updatePosition) {
        // Follow the object where something else (or the body's step) moved it.
        const float at[3] = {objectAt.x, objectAt.y, objectAt.z};
        if (Horizontal(FromDetour(state.corridor.getPos()), objectAt) > 1e-4f)
            state.corridor.movePosition(at, &world->query(), &world->filter());
        if (Horizontal(FromDetour(state.corridor.getPos()), objectAt) > kTeleportDistance) {
            state.placed = false;
            if (state.hasDestination) state.pending = true;
        }
    }
    if (!state.placed && !Place(state, *world, objectAt)) return;
    const Vector3 onMesh = FromDetour(state.corridor.getPos());
    const Vector3 position = updatePosition ? objectAt : Vector3{onMesh.x, objectAt.y, onMesh.z};
    if (state.pending) Plan(state, *world);
    UpdateCorners(state, *world, position);

    const float dt = Time::deltaTime();
    const bool drivesBody = body && updatePosition;
    if (!state.hasPath) {
        state.velocity = Vector3::zero();
        return;
    }
    if (isStopped && !drivesBody) {
        state.velocity = Vector3::zero();
        return;
    }
    if (dt <= 0.0f) return;  // paused: it keeps its speed for when time goes on

    // Steer for the next corner, braking so as to stop at the end. A body
    // starts from the speed it really has after its collisions.
    if (drivesBody) state.velocity = Flat(body->velocity());
    Vector3 desired;
    const float left = state.remaining - stoppingDistance;
    if (!isStopped && left > 0.0f && state.path.corners.size() > 1) {
        const Vector3 heading = Flat(state.path.corners[1] - position);
        float wanted = speed;
        if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * left));
        desired = heading.normalized() * wanted;
    }
    Vector3 change = desired - state.velocity;
    const float maxChange = acceleration * dt;
    if (change.magnitude() > maxChange) change = change.normalized() * maxChange;
    state.velocity += change;
    // Never past the end of the path.
    if (!isStopped && state.velocity.magnitude() * dt > state.remaining)
        state.velocity = state.velocity.normalized() * (state.remaining / dt);

    if (drivesBody) {
        body->SetVelocity({state.velocity.x, body->velocity().y, state.velocity.z});
        if (updateRotation) {
            // A turning rate that reaches the heading within the frame, at most angularSpeed.
            float rate = 0.0f;
            if (state.velocity.magnitude() > 1e-3f)
                rate = std::clamp(TurnDegrees(own.forward(), state.velocity) / dt, -angularSpeed,
                                  angularSpeed);
            const Vector3 spin = body->angularVelocity();
            body->SetAngularVelocity({spin.x, rate * kRadiansPerDegree, spin.z});
        }
        return;
    }

    const Vector3 step = state.velocity * dt;
    const float target[3] = {onMesh.x + step.x, onMesh.y, onMesh.z + step.z};
    state.corridor.movePosition(target, &world->query(), &world->filter());
    const Vector3 moved = FromDetour(state.corridor.getPos());
    const Vector3 placed{moved.x, position.y, moved.z};
    // Blocked by an edge: the velocity is what the agent could actually do.
    state.velocity = Flat(placed - position) / dt;
    if (updatePosition) own.SetPosition(placed);

    // Face the way it goes, at most `angularSpeed` degrees a second.
    if (updateRotation && state.velocity.magnitude() > 1e-3f) {
        const float limit = angularSpeed * dt;
        const float turn = std::clamp(TurnDegrees(own.forward(), state.velocity), -limit, limit);
        own.SetRotation(Quaternion::AngleAxis(turn, Vector3::up()) * own.rotation());
    }
    UpdateCorners(state, *world, placed);
}
