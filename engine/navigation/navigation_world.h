#pragma once

#include "engine/core/engine_system.h"
#include "engine/navigation/navigation_tile_build.h"
#include "engine/navigation/navigation_tile_worker.h"
#include "platform/navigation.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The navigation mesh behind platform/navigation.h: an engine system that
// owns a tiled Detour mesh and answers queries for the agents.
//
// Timing: a scene's mesh is built whole while the scene loads, on several
// threads, before any object starts. Afterwards a change to the sources (one
// enabled or disabled) is gathered at the end of the frame it happened in,
// and only the tiles it touches are built again, on the worker thread; the
// finished tiles are swapped in at the start of a later frame, so no frame
// waits for Recast and no query ever sees half a tile. Each swap gives the
// mesh a new generation; agents notice and plan again on the new mesh.
class NavigationWorld final : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    void BeginFrame() override { SwapFinishedTiles(); }
    void SceneLoaded() override {
        if (dirty_) Rebuild();
    }
    void EndOfUpdates() override { SubmitChanges(); }

    void SourceEnabled(NavMeshSource& source);
    void SourceDisabled(NavMeshSource& source);
    // Every tile, now, waiting for them; drops tiles still being built.
    void Rebuild();

    const NavMeshBuildSettings& settings() const { return settings_; }
    // Takes effect at the next whole build: the scene's load, Rebuild, or the
    // end of this frame (which then waits for it).
    void SetSettings(const NavMeshBuildSettings& settings);

    bool isBuilt() const { return !tiles_.empty(); }
    int polygonCount() const { return polygons_; }
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    const NavTiling& tiling() const { return tiling_; }
    std::uint32_t generation() const { return generation_; }
    // Tiles built since the world began, whole builds included.
    std::uint64_t tilesBuilt() const { return tilesBuilt_; }
    // Tiles asked of the worker and not swapped in yet.
    int tilesPending() const { return worker_.outstanding(); }
    // Blocks until the worker is idle; its tiles swap in at the next frame
    // (tests and tools only: a frame never waits).
    void WaitForWorker() { worker_.WaitIdle(); }

    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // The polygon nearest to `point` within `halfExtents` (metres on each
    // axis), and the nearest point on it; false if there is none.
    bool FindNearest(const float* point, const float* halfExtents, dtPolyRef& ref,
                     float* nearest) const;
    // The same, searched over the whole mesh.
    bool FindNearestAnywhere(const float* point, dtPolyRef& ref, float* nearest) const;
    // The point of the mesh nearest to `point`, no farther than `maxDistance`
    // metres from it (any distance, however large, is fine).
    bool Sample(Vector3 point, float maxDistance, Vector3& onMesh) const;
    // The polygons from `startRef` at `start` to `goal`, or to the reachable
    // point nearest to it; `end` gets the path's last point.
    NavMeshPathStatus FindPolygons(dtPolyRef startRef, const float* start, Vector3 goal,
                                   dtPolyRef* polygons, int maxPolygons, int& count,
                                   float* end) const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };
    struct SourceRecord {
        NavMeshSource* source;
        NavArea built;        // what it covered when it was last gathered
        bool changed = true;  // enabled since then
    };
    using TileKey = std::pair<int, int>;
    struct TileInfo {
        int polygons = 0;
        float boundsMin[3] = {0, 0, 0};  // metres
        float boundsMax[3] = {0, 0, 0};
    };

    static inline NavigationWorld* current_ = nullptr;

    std::shared_ptr<NavGeometry> Gather();
    bool MakeMesh();
    void AddTile(NavTile& tile);
    void Recount();
    void SubmitChanges();
    void SwapFinishedTiles();

    std::vector<SourceRecord> sources_;  // enabled ones, in the order they were enabled
    std::vector<NavArea> vacated_;       // areas of sources gone since the last gathering
    bool dirty_ = false;
    bool settingsChanged_ = false;
    NavMeshBuildSettings settings_;
    NavTiling tiling_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    std::map<TileKey, TileInfo> tiles_;           // the tiles in the mesh
    std::map<TileKey, std::uint64_t> requested_;  // the newest request of each tile under way
    std::uint64_t serial_ = 0;
    std::vector<NavTileWorker::Finished> finished_;  // reused at each swap
    std::uint32_t generation_ = 0;
    std::uint64_t tilesBuilt_ = 0;
    int polygons_ = 0;
    float boundsMin_[3] = {0, 0, 0};  // of the tiles in the mesh, metres
    float boundsMax_[3] = {0, 0, 0};
    NavTileWorker worker_;  // last: stopped before the rest goes
};
