// NavMeshAgent: a Detour path corridor for planning and following the path,
// and our own steering along its corners.
//
// Why not dtCrowd: a crowd agent has its own speed model with no turning rate
// (it slides sideways, which a ship must not), lives in a fixed-size pool, and
// may take the other side of a near-tie than the path it would report, so the
// corners game code reads (a vessel steers for the second one) would not be
// the way the agent goes. With a corridor the reported path is the followed one.
#include "engine/navigation/navigation_world.h"
#include "platform/navigation.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kMaxPathPolygons = 256;
constexpr int kMaxCorners = 32;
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
    state.path.status = NavMeshPathStatus::PathInvalid;
    const float goal[3] = {state.destination.x, state.destination.y, state.destination.z};
    float half[3];
    SearchBox(world, half);
    dtPolyRef endRef = 0;
    float end[3];
    bool reachesGoal = world.FindNearest(goal, half, endRef, end);
    if (!reachesGoal && !world.FindNearestAnywhere(goal, endRef, end)) return;
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    const dtPolyRef startRef = state.corridor.getFirstPoly();
    const dtStatus status =
        world.query().findPath(startRef, endRef, state.corridor.getPos(), end, &world.filter(),
                               polygons, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return;
    if (polygons[count - 1] != endRef) {
        // Cut short: end at the point of the last polygon nearest to the goal.
        world.query().closestPointOnPoly(polygons[count - 1], end, end, nullptr);
        reachesGoal = false;
    }
    state.corridor.setCorridor(end, polygons, count);
    state.hasPath = true;
    state.path.status =
        reachesGoal ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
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
    UpdateCorners(state, *world, transform().position());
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

void NavMeshAgent::Update() {
    AgentState& state = *state_;
    NavigationWorld* world = MeshWorld();
    if (!world) return;
    Transform& own = transform();
    const Vector3 position = own.position();

    // Settle where the agent is: on a new mesh, first thing, or after a teleport.
    if (state.placed && state.generation != world->generation()) {
        state.placed = false;
        state.hasPath = false;
        if (state.hasDestination) state.pending = true;
    }
    if (state.placed &&
        Horizontal(FromDetour(state.corridor.getPos()), position) > kTeleportDistance) {
        state.placed = false;
        if (state.hasDestination) state.pending = true;
    }
    if (!state.placed && !Place(state, *world, position)) return;
    if (state.pending) Plan(state, *world);
    UpdateCorners(state, *world, position);

    const float dt = Time::deltaTime();
    if (!state.hasPath || isStopped) {
        state.velocity = Vector3::zero();
        return;
    }
    if (dt <= 0.0f) return;  // paused: it keeps its speed for when time goes on

    // Steer for the next corner, braking so as to stop at the end.
    Vector3 desired;
    const float left = state.remaining - stoppingDistance;
    if (left > 0.0f && state.path.corners.size() > 1) {
        Vector3 heading = state.path.corners[1] - position;
        heading.y = 0.0f;
        float wanted = speed;
        if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * left));
        desired = heading.normalized() * wanted;
    }
    Vector3 change = desired - state.velocity;
    const float maxChange = acceleration * dt;
    if (change.magnitude() > maxChange) change = change.normalized() * maxChange;
    state.velocity += change;
    Vector3 step = state.velocity * dt;
    // Never past the end of the path.
    if (step.magnitude() > state.remaining) step = step.normalized() * state.remaining;

    const float* from = state.corridor.getPos();
    const float target[3] = {from[0] + step.x, from[1], from[2] + step.z};
    state.corridor.movePosition(target, &world->query(), &world->filter());
    const Vector3 moved = FromDetour(state.corridor.getPos());
    const Vector3 placed{moved.x, position.y, moved.z};
    // Blocked by an edge: the velocity is what the agent could actually do.
    if (dt > 0.0f)
        state.velocity = Vector3{placed.x - position.x, 0.0f, placed.z - position.z} / dt;
    own.SetPosition(placed);

    // Face the way it goes, at most `angularSpeed` degrees a second.
    if (state.velocity.magnitude() > 1e-3f) {
        const Vector3 forward = own.forward();
        const float current = std::atan2(forward.x, forward.z);
        const float wanted = std::atan2(state.velocity.x, state.velocity.z);
        float turn = (wanted - current) * 180.0f / std::numbers::pi_v<float>;
        turn = std::remainder(turn, 360.0f);
        const float limit = angularSpeed * dt;
        turn = std::clamp(turn, -limit, limit);
        own.SetRotation(Quaternion::AngleAxis(turn, Vector3::up()) * own.rotation());
    }
    UpdateCorners(state, *world, placed);
}
