#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <memory>
#include <vector>

// Navigation meshes and the agents that move on them.
//
// The mesh is built from the colliders of objects that carry a NavMeshSource:
// walkable ones (the sea's surface) give the ground, unwalkable ones (islands)
// cut holes through everything under and on them, widened by the agents'
// radius. It is built once the objects of a scene are awake and before any of
// them starts, and again whenever the sources change. The sea is taken as
// flat: agents move across it and keep their own height.

namespace detail {
struct AgentState;
}

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination
    PathPartial,   // ends at the reachable point nearest to it
    PathInvalid,   // no path: the agent or the destination is off the mesh
};

// How a mesh is built. One agent size serves every agent of the game.
struct NavMeshBuildSettings {
    float cellSize = 0.5f;        // metres across one cell of the build grid
    float cellHeight = 0.2f;      // metres
    float agentRadius = 1.0f;     // metres kept clear of unwalkable things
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
    // The nearest point of the mesh within `maxDistance` metres (horizontally
    // and vertically) of `point`.
    static bool SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance);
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

// The way an agent goes: the points where it turns, starting at the agent.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// Moves its object along the navigation mesh towards a destination: it plans
// a path with Detour, then steers along the path's corners, speeding up and
// braking within `acceleration` and turning its object to face where it goes
// at `angularSpeed`. It moves in Update, in scaled game time.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;             // metres per second at most
    float acceleration = 8.0f;      // metres per second squared, speeding up and braking
    float angularSpeed = 120.0f;    // degrees per second of turning
    float stoppingDistance = 0.0f;  // metres short of the destination where it stops
    bool autoBraking = true;        // slows down so as to stop at the end
    bool isStopped = false;         // holds still, keeping its path

    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Plans a path to `target`. Before the agent starts, or while it has no
    // mesh under it, the destination is kept and planned as soon as it can
    // be. Returns false when `target` is not near the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    void ResetPath();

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
    bool isOnNavMesh() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::unique_ptr<detail::AgentState> state_;
};
