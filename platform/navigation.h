#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <memory>
#include <vector>

// Navigation meshes and the agents that move on them.
//
// The mesh is built from the colliders of objects that carry a NavMeshSource:
// walkable ones (the sea's surface) give the ground, unwalkable ones (islands)
// cut holes through everything under and on them in their own shape seen
// from above (a bay between an island's arms stays water), widened by the
// agents' radius. The sea is taken as flat: agents move across it and keep
// their own height.
//
// The mesh is made of square tiles. It is built whole once the objects of a
// scene are awake and before any of them starts. When sources are enabled or
// disabled later, the tiles they cover are built again off the main thread
// and swap in at the start of a later frame; until then agents go on over
// the old tiles.

namespace detail {
struct AgentState;
}

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination
    PathPartial,   // ends at the reachable point nearest to it
    PathInvalid,   // no path: the agent or the destination is off the mesh
};

// The way an agent goes: the points where it turns, starting at the agent.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// How a mesh is built. One agent size serves every agent of the game: the
// ships, whose hulls are about 4 m across.
struct NavMeshBuildSettings {
    // Metres across one cell of the build grid: half the agents' radius, so a
    // shore is kept within half a metre of the clearance asked; finer cells
    // cost four times the build time per halving and give nearly the same
    // polygons on open water.
    float cellSize = 1.0f;
    float cellHeight = 0.2f;      // metres
    float tileSize = 64.0f;       // metres of a tile's side: a change rebuilds only its tiles
    float agentRadius = 2.0f;     // metres kept clear of unwalkable things
    float agentHeight = 2.0f;     // metres of clearance an agent needs
    float agentMaxClimb = 0.4f;   // metres an agent may step up
    float agentMaxSlope = 45.0f;  // degrees
};

class NavMesh {
public:
    // Takes effect at the next build (it marks the mesh for one).
    static void SetBuildSettings(const NavMeshBuildSettings& settings);
    static const NavMeshBuildSettings& buildSettings();
    // Builds now instead of waiting for the end of the frame.
    static void Rebuild();
    static bool isBuilt();
    static int polygonCount();
    // Tiles are being built again after a change and have not swapped in yet.
    static bool isUpdating();
    // The point of the mesh nearest to `point`, no farther than `maxDistance`
    // metres from it. Any distance will do, so a point far beyond the sea
    // (a whaler's escape point) finds the sea's nearest edge.
    static bool SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance);
    // The way from near `from` to `to` (or to the reachable point nearest to
    // it) into `path`, whose corners start at `from`; false, with an invalid
    // path, when `from` is not near the mesh.
    static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
};

// Marks the colliders of its object and of the objects below it as
// navigation geometry. Triggers are left out.
// Triangles of mesh colliders count as facing up when
// (v1 − v0) × (v2 − v0) points up.
class NavMeshSource : public Component {
public:
    bool walkable = true;

    NavMeshSource() = default;
    NavMeshSource(const NavMeshSource&) = default;
    ~NavMeshSource() override;

    void OnEnable() override;
    void OnDisable() override;
};

// Moves its object along the navigation mesh towards a destination: it plans
// a path with Detour, then steers along the path's corners, speeding up and
// braking within `acceleration` and turning its object to face where it goes
// at `angularSpeed`. It steers in Update, in scaled game time.
//
// On an object with an enabled Rigidbody it drives the body instead of the
// transform: it sets the body's horizontal velocity and its turning rate
// about the vertical (keeping the rest), and the body moves in the next
// physics steps, so collisions push it and it never passes through solid
// things. Stopped (`isStopped`) it brakes the body within `acceleration`;
// without a path it leaves the body alone.
//
// Moved by something else, the agent follows its object; moved farther than
// half a metre at once, it settles again where the object is.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;             // metres per second at most
    float acceleration = 8.0f;      // metres per second squared, speeding up and braking
    float angularSpeed = 120.0f;    // degrees per second of turning
    float stoppingDistance = 0.0f;  // metres short of the destination where it stops
    bool autoBraking = true;        // slows down so as to stop at the end
    bool isStopped = false;         // holds still, keeping its path
    // Off: the agent still goes its way (nextPosition, velocity) but leaves
    // its object where it is; switched on again, it settles where the object is.
    bool updatePosition = true;
    // Off: the agent never turns its object.
    bool updateRotation = true;

    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Plans a path to `target`. Before the agent starts, or while it has no
    // mesh under it, the destination is kept and planned as soon as it can
    // be. Returns false when `target` is not near the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    void ResetPath();
    // Puts the agent and its object at the mesh's point nearest to `position`
    // (keeping the height asked), at rest, and plans its destination again
    // from there. False, and nothing moved, when `position` is not near the mesh.
    bool Warp(Vector3 position);
    // The way from the agent to `target` into `path` without following it;
    // false, with an invalid path, while the agent is off the mesh.
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;

    bool hasPath() const;
    // A destination is kept but not planned yet.
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // The current path; its first corner is where the agent is.
    const NavMeshPath& path() const;
    // Metres left along the path; infinity while there is no path.
    float remainingDistance() const;
    // Metres per second.
    Vector3 velocity() const;
    // Where the agent is on the mesh, at its object's height: the object's
    // position unless updatePosition is off.
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::unique_ptr<detail::AgentState> state_;
};
