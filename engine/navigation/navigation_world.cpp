/*
 * Keeps a tiled Detour mesh in step with the enabled sources and answers nearest-point and path
 * queries on it. Enabling or disabling a source only records the change; SubmitChanges turns the
 * recorded changes into tile requests for the worker, and SwapFinishedTiles puts the results into
 * the mesh. Rebuild instead makes all tiles at once and blocks until they are in. serial_ and
 * requested_ join the two halves: a finished tile is used only while its serial is the newest one
 * asked for its square.
 */
#include "engine/navigation/navigation_world.h"

#include "engine/core/usable_cores.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace {

// Enough search nodes for a path across a whole mission's sea.
constexpr int kSearchNodes = 2048;
// Threads of a whole build: a scene's load waits for it, but the machine is
// shared with the game's own threads. Counted from the cores this process may
// use, not the machine's: on two pinned cores four builders only take turns
// with the GL driver's rasterisers.
constexpr int kMostBuildThreads = 4;

// At least one thread, even for a count of 0: two usable cores give 2 threads, sixteen give 4.
int BuildThreads() { return std::clamp(UsableCores(), 1, kMostBuildThreads); }

}  // namespace

NavigationWorld::NavigationWorld() { current_ = this; }

NavigationWorld::~NavigationWorld() {
    // A world created later has taken over current_, and the end of an older one must not clear
    // it.
    if (current_ == this) current_ = nullptr;
}

// Needs a living world, as the pointer is not checked; HasCurrent tells whether there is one.
NavigationWorld& NavigationWorld::Current() { return *current_; }

void NavigationWorld::SourceEnabled(NavMeshSource& source) {
    sources_.push_back({&source, {}, true});
    dirty_ = true;
}

void NavigationWorld::SourceDisabled(NavMeshSource& source) {
    const auto found = std::find_if(sources_.begin(), sources_.end(),
                                    [&](const SourceRecord& r) { return r.source == &source; });
    // A source can come here twice, from OnDisable and again from its destructor; the second call
    // finds no record and changes nothing.
    if (found == sources_.end()) return;
    // The record is about to go, but the tiles it reached into must be built again without it, so
    // its last gathered area is kept for SubmitChanges.
    vacated_.push_back(found->built);
    sources_.erase(found);
    dirty_ = true;
}

void NavigationWorld::SetSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    settingsChanged_ = true;
    dirty_ = true;
}

// Collects the triangles of all enabled sources into a new snapshot. It also overwrites each
// record's built area, so a caller that needs the earlier area must read it first.
std::shared_ptr<NavGeometry> NavigationWorld::Gather() {
    auto geometry = std::make_shared<NavGeometry>();
    for (SourceRecord& record : sources_)
        record.built = AppendSource(*geometry, *record.source, settings_.agentMaxSlope);
    return geometry;
}

bool NavigationWorld::MakeMesh() {
    // The query points into the mesh, so it goes first.
    query_.reset();
    mesh_.reset();
    tiles_.clear();
    dtNavMeshParams params{};
    params.orig[0] = tiling_.originX;
    params.orig[2] = tiling_.originZ;
    params.tileWidth = params.tileHeight = tiling_.tileSize;
    params.maxTiles = tiling_.maxTiles;
    params.maxPolys = tiling_.maxPolygons;
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    // If either part fails, both are dropped, so the null checks elsewhere see one plain state: no
    // mesh.
    if (!mesh_ || dtStatusFailed(mesh_->init(&params)) || !query_ ||
        dtStatusFailed(query_->init(mesh_.get(), kSearchNodes))) {
        Log::Error("The navigation mesh could not be set up; agents stay where they are.");
        query_.reset();
        mesh_.reset();
        return false;
    }
    return true;
}

// Replaces whatever stands at the tile's square. The old tile is removed before the new one is
// looked at, so a failed or waterless tile leaves its square empty. The polygon total and the
// bounds are not touched here; callers run Recount after their batch.
void NavigationWorld::AddTile(NavTile& tile) {
    const TileKey key{tile.x, tile.z};
    if (const dtTileRef old = mesh_->getTileRefAt(tile.x, tile.z, 0))
        mesh_->removeTile(old, nullptr, nullptr);
    tiles_.erase(key);
    ++tilesBuilt_;
    if (tile.failure) {
        Log::Error("A navigation tile could not be built (", tile.failure,
                   "); agents keep off it.");
        return;
    }
    if (!tile.data) return;  // no water in it
    dtTileRef added = 0;
    // With DT_TILE_FREE_DATA the mesh owns the bytes once addTile succeeds. On failure they still
    // belong to the NavTile, so release() must come only after this check, or the data would leak
    // or be freed twice.
    if (dtStatusFailed(mesh_->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, &added))) {
        Log::Error("The navigation mesh has no room for another tile (", tile.x, ", ", tile.z,
                   "); agents keep off it.");
        return;
    }
    (void)tile.data.release();  // the mesh frees it now
    const dtMeshTile* placed = mesh_->getTileByRef(added);
    TileInfo info;
    info.polygons = tile.polygons;
    std::copy(placed->header->bmin, placed->header->bmin + 3, info.boundsMin);
    std::copy(placed->header->bmax, placed->header->bmax + 3, info.boundsMax);
    tiles_[key] = info;
}

// Works out the totals from scratch, since removing a tile can shrink the bounds. With no tiles
// the bounds keep their old values, which does no harm because FindNearest refuses an empty mesh.
void NavigationWorld::Recount() {
    polygons_ = 0;
    bool first = true;
    for (const auto& [key, info] : tiles_) {
        polygons_ += info.polygons;
        for (int axis = 0; axis < 3; ++axis) {
            boundsMin_[axis] =
                first ? info.boundsMin[axis] : std::min(boundsMin_[axis], info.boundsMin[axis]);
            boundsMax_[axis] =
                first ? info.boundsMax[axis] : std::max(boundsMax_[axis], info.boundsMax[axis]);
        }
        first = false;
    }
}

void NavigationWorld::Rebuild() {
    dirty_ = false;
    settingsChanged_ = false;
    vacated_.clear();
    worker_.CancelWaiting();
    // serial_ is not reset with it, so a tile from before this build can never match a later
    // request of the same square.
    requested_.clear();  // tiles still under way are stale now
    query_.reset();
    mesh_.reset();
    tiles_.clear();
    polygons_ = 0;
    // Raised before the early returns, so agents also notice when the mesh is gone and nothing
    // replaces it.
    ++generation_;
    for (SourceRecord& record : sources_) record.changed = false;
    const std::shared_ptr<const NavGeometry> geometry = Gather();
    if (geometry->triangleCount() == 0) return;
    tiling_ = MakeTiling(settings_, geometry->area);
    // One cell of slack: asked for 64 m with cells of 1 m, the warning comes only for tiles above
    // 65 m.
    if (tiling_.tileSize > settings_.tileSize + tiling_.cellSize)
        Log::Warning("The navigation area is too large for tiles of ", settings_.tileSize,
                     " m; tiles of ", tiling_.tileSize, " m are used instead.");
    if (!MakeMesh()) return;
    int minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    tiling_.TilesOver(geometry->area, minX, minZ, maxX, maxZ);
    std::vector<std::pair<int, int>> wanted;
    // Both ends are included: minX 0 and maxX 2 give three columns.
    for (int z = minZ; z <= maxZ; ++z)
        for (int x = minX; x <= maxX; ++x) wanted.emplace_back(x, z);
    for (NavTile& tile : BuildTiles(*geometry, tiling_, wanted, BuildThreads())) AddTile(tile);
    Recount();
    if (polygons_ == 0)
        Log::Warning("The navigation mesh has no walkable polygon; agents stay where they are.");
    Log::Debug("Navigation mesh built: ", polygons_, " polygons in ", tiles_.size(), " tiles");
}

void NavigationWorld::SubmitChanges() {
    if (!dirty_) return;
    if (settingsChanged_) {
        // A new tiling: nothing of the old mesh can be kept.
        Rebuild();
        return;
    }
    dirty_ = false;
    std::vector<NavArea> touched = std::move(vacated_);
    vacated_.clear();
    // The areas as last gathered, read before Gather overwrites them; the loop after it adds the
    // new ones.
    for (const SourceRecord& record : sources_)
        if (record.changed) touched.push_back(record.built);
    // One read-only snapshot shared by all requests of this round, so the worker can read it while
    // sources come and go on the main thread.
    const std::shared_ptr<const NavGeometry> geometry = Gather();
    for (SourceRecord& record : sources_) {
        if (record.changed) touched.push_back(record.built);
        record.changed = false;
    }
    if (!mesh_) {
        // The first sources since the scene loaded: an empty mesh to fill.
        if (geometry->triangleCount() == 0) return;
        tiling_ = MakeTiling(settings_, geometry->area);
        if (!MakeMesh()) return;
        ++generation_;
    }
    // Tells this round's requests from older ones. Say serial_ is 7: the first area asks for tile
    // (0, 0) as 8, and a second area over the same tile sees 8 > 7 and skips it. An entry of 5
    // from an earlier frame is not above 7, so it gets a new serial and the older build is dropped
    // when it arrives.
    const std::uint64_t submittedBefore = serial_;
    for (const NavArea& area : touched) {
        if (area.empty) continue;
        int minX = 0, minZ = 0, maxX = 0, maxZ = 0;
        tiling_.TilesOver(area, minX, minZ, maxX, maxZ);
        for (int z = minZ; z <= maxZ; ++z) {
            for (int x = minX; x <= maxX; ++x) {
                auto [request, added] = requested_.try_emplace({x, z}, 0);
                if (!added && request->second > submittedBefore) continue;  // asked this round
                request->second = ++serial_;
                worker_.Submit({geometry, tiling_, x, z, serial_});
            }
        }
    }
}

// The old tile keeps answering queries until its replacement is here. Tiles finished since the
// last frame go in as one batch with a single new generation, so agents plan again once and not
// once per tile.
void NavigationWorld::SwapFinishedTiles() {
    finished_.clear();
    worker_.TakeFinished(finished_);
    bool swapped = false;
    for (NavTileWorker::Finished& finished : finished_) {
        const auto request = requested_.find({finished.tile.x, finished.tile.z});
        // A newer request of the same tile is on its way, or a whole build came since.
        if (request == requested_.end() || request->second != finished.serial || !mesh_) continue;
        requested_.erase(request);
        AddTile(finished.tile);
        swapped = true;
    }
    finished_.clear();
    // Without a swap the generation stays, which spares agents a needless new plan.
    if (!swapped) return;
    ++generation_;
    Recount();
}

bool NavigationWorld::FindNearest(const float* point, const float* halfExtents, dtPolyRef& ref,
                                  float* nearest) const {
    if (!query_ || tiles_.empty()) return false;
    ref = 0;
    const dtStatus status = query_->findNearestPoly(point, halfExtents, &filter_, &ref, nearest);
    // Detour reports success even when the box holds no polygon and leaves ref at 0, so both are
    // checked.
    if (dtStatusFailed(status) || ref == 0) return false;
    // Detour picks among polygons whose bounds reach into the box, and across
    // tiles that may be one whose nearest point lies outside it.
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(nearest[axis] - point[axis]) > halfExtents[axis] + 1e-3f) return false;
    return true;
}

bool NavigationWorld::FindNearestAnywhere(const float* point, dtPolyRef& ref,
                                          float* nearest) const {
    // Extents that reach every corner of the mesh from the point.
    float half[3];
    for (int axis = 0; axis < 3; ++axis) {
        // The farther of the two bounds, plus a metre to spare: from 10 with bounds 0 and 100 this
        // is 90 + 1 = 91, which reaches past both.
        half[axis] = std::max(std::abs(point[axis] - boundsMin_[axis]),
                              std::abs(point[axis] - boundsMax_[axis])) +
                     1.0f;
    }
    return FindNearest(point, half, ref, nearest);
}

// onMesh is written only on success, so the caller's value survives a miss.
bool NavigationWorld::Sample(Vector3 point, float maxDistance, Vector3& onMesh) const {
    // Written as a negated comparison so that a NaN distance is refused too; infinity passes and
    // is cut down below.
    if (!(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z))
        return false;
    const float at[3] = {point.x, point.y, point.z};
    // The search box goes no farther than the mesh: a point far beyond the
    // sea (or an infinite distance) must not make Detour walk an endless grid
    // of empty tiles.
    float half[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float reach =
            std::max(std::abs(at[axis] - boundsMin_[axis]), std::abs(at[axis] - boundsMax_[axis])) +
            1.0f;
        // For a point at 500 and bounds 0 and 100 the reach is 501: an infinite distance becomes
        // 501, while one of 5 stays 5.
        half[axis] = std::min(maxDistance, reach);
    }
    dtPolyRef ref = 0;
    float nearest[3];
    if (!FindNearest(at, half, ref, nearest)) return false;
    const Vector3 found{nearest[0], nearest[1], nearest[2]};
    // The box's corners lie farther than its half width.
    if ((found - point).magnitude() > maxDistance) return false;
    onMesh = found;
    return true;
}

// Without a mesh or tiles both nearest searches fail, so query_ is used only when it exists.
// startRef must come from the present mesh. The path is complete only if the goal lies near the
// mesh and the last polygon is the goal's own.
NavMeshPathStatus NavigationWorld::FindPolygons(dtPolyRef startRef, const float* start,
                                                Vector3 goal, dtPolyRef* polygons, int maxPolygons,
                                                int& count, float* end) const {
    count = 0;
    const float at[3] = {goal.x, goal.y, goal.z};
    // How far off the mesh a goal may lie and still count as reached: a radius of 0.5 m and cells
    // of 1 m give 1 + 2 = 3 m to each side.
    const float half[3] = {settings_.agentRadius * 2.0f + tiling_.cellSize * 2.0f,
                           settings_.agentHeight * 2.0f,
                           settings_.agentRadius * 2.0f + tiling_.cellSize * 2.0f};
    dtPolyRef endRef = 0;
    bool reachesGoal = FindNearest(at, half, endRef, end);
    if (!reachesGoal && !FindNearestAnywhere(at, endRef, end))
        return NavMeshPathStatus::PathInvalid;
    // Detour also calls it a success when it stops at the closest polygon it could reach or fills
    // maxPolygons, so the last polygon has to be compared with endRef.
    const dtStatus status =
        query_->findPath(startRef, endRef, start, end, &filter_, polygons, &count, maxPolygons);
    if (dtStatusFailed(status) || count == 0) return NavMeshPathStatus::PathInvalid;
    if (polygons[count - 1] != endRef) {
        // Cut short: end at the point of the last polygon nearest to the goal.
        query_->closestPointOnPoly(polygons[count - 1], end, end, nullptr);
        reachesGoal = false;
    }
    return reachesGoal ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

// --- the static interface game code sees

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
    NavigationWorld::Current().SetSettings(settings);
}

const NavMeshBuildSettings& NavMesh::buildSettings() {
    return NavigationWorld::Current().settings();
}

void NavMesh::Rebuild() { NavigationWorld::Current().Rebuild(); }

bool NavMesh::isBuilt() { return NavigationWorld::Current().isBuilt(); }

int NavMesh::polygonCount() { return NavigationWorld::Current().polygonCount(); }

// Also true while finished tiles wait for the next BeginFrame, stale ones included. A source
// changed in this frame does not count until EndOfUpdates has submitted its tiles.
bool NavMesh::isUpdating() { return NavigationWorld::Current().tilesPending() > 0; }

bool NavMesh::SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance) {
    return NavigationWorld::Current().Sample(point, maxDistance, onMesh);
}

NavMeshSource::~NavMeshSource() {
    // A source may be destroyed after the world, when Current() would have nothing to refer to.
    if (NavigationWorld::HasCurrent()) NavigationWorld::Current().SourceDisabled(*this);
}

void NavMeshSource::OnEnable() { NavigationWorld::Current().SourceEnabled(*this); }

void NavMeshSource::OnDisable() { NavigationWorld::Current().SourceDisabled(*this); }
