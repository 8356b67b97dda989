#pragma once

#include "engine/core/engine_system.h"
#include "platform/navigation.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

// The navigation mesh behind platform/navigation.h: an engine system that
// builds the mesh with Recast once a scene is loaded (and again at the end of
// any frame in which its sources changed), and answers Detour queries for the
// agents. Rebuilding gives the mesh a new generation; agents notice and plan
// again on the new mesh.
class NavigationWorld final : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    void SceneLoaded() override { RebuildIfDirty(); }
    void EndOfUpdates() override { RebuildIfDirty(); }

    void SourceEnabled(NavMeshSource& source);
    void SourceDisabled(NavMeshSource& source);
    void RebuildIfDirty();
    void Rebuild();

    const NavMeshBuildSettings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings);

    bool isBuilt() const { return mesh_ != nullptr; }
    int polygonCount() const { return polygons_; }
    std::uint32_t generation() const { return generation_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // The polygon nearest to `point` within `halfExtents` (metres on each
    // axis), and the nearest point on it; false if there is none.
    bool FindNearest(const float* point, const float* halfExtents, dtPolyRef& ref,
                     float* nearest) const;
    // The same, searched over the whole mesh.
    bool FindNearestAnywhere(const float* point, dtPolyRef& ref, float* nearest) const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    static inline NavigationWorld* current_ = nullptr;

    std::vector<NavMeshSource*> sources_;  // enabled ones, in the order they were enabled
    bool dirty_ = false;
    NavMeshBuildSettings settings_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    std::uint32_t generation_ = 0;
    int polygons_ = 0;
    float boundsMin_[3] = {0, 0, 0};  // of the built mesh, metres
    float boundsMax_[3] = {0, 0, 0};
};
