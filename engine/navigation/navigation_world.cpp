#include "engine/navigation/navigation_world.h"

#include "engine/navigation/navigation_build.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

NavigationWorld::NavigationWorld() { current_ = this; }

NavigationWorld::~NavigationWorld() {
    if (current_ == this) current_ = nullptr;
}

NavigationWorld& NavigationWorld::Current() { return *current_; }

void NavigationWorld::SourceEnabled(NavMeshSource& source) {
    sources_.push_back(&source);
    dirty_ = true;
}

void NavigationWorld::SourceDisabled(NavMeshSource& source) {
    const auto before = sources_.size();
    std::erase(sources_, &source);
    if (sources_.size() != before) dirty_ = true;
}

void NavigationWorld::SetSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    dirty_ = true;
}

void NavigationWorld::RebuildIfDirty() {
    if (dirty_) Rebuild();
}

void NavigationWorld::Rebuild() {
    dirty_ = false;
    query_.reset();
    mesh_.reset();
    polygons_ = 0;
    ++generation_;
    if (sources_.empty()) return;
    NavMeshBuildResult built = BuildNavMesh(sources_, settings_);
    if (!built.mesh) return;
    mesh_.reset(built.mesh);
    // Enough search nodes for a path across a whole mission's sea.
    constexpr int kSearchNodes = 2048;
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kSearchNodes))) {
        Log::Error("The navigation query could not be set up; agents stay where they are.");
        query_.reset();
        mesh_.reset();
        return;
    }
    polygons_ = built.polygons;
    std::copy(built.boundsMin, built.boundsMin + 3, boundsMin_);
    std::copy(built.boundsMax, built.boundsMax + 3, boundsMax_);
    Log::Debug("Navigation mesh built: ", polygons_, " polygons");
}

bool NavigationWorld::FindNearest(const float* point, const float* halfExtents, dtPolyRef& ref,
                                  float* nearest) const {
    if (!query_) return false;
    ref = 0;
    const dtStatus status = query_->findNearestPoly(point, halfExtents, &filter_, &ref, nearest);
    return dtStatusSucceed(status) && ref != 0;
}

bool NavigationWorld::FindNearestAnywhere(const float* point, dtPolyRef& ref,
                                          float* nearest) const {
    // Extents that reach every corner of the mesh from the point.
    float half[3];
    for (int axis = 0; axis < 3; ++axis) {
        half[axis] = std::max(std::abs(point[axis] - boundsMin_[axis]),
                              std::abs(point[axis] - boundsMax_[axis])) +
                     1.0f;
    }
    return FindNearest(point, half, ref, nearest);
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

bool NavMesh::SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance) {
    const float center[3] = {point.x, point.y, point.z};
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (!NavigationWorld::Current().FindNearest(center, half, ref, nearest)) return false;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

NavMeshSource::~NavMeshSource() {
    if (NavigationWorld::HasCurrent()) NavigationWorld::Current().SourceDisabled(*this);
}

void NavMeshSource::OnEnable() { NavigationWorld::Current().SourceEnabled(*this); }

void NavMeshSource::OnDisable() { NavigationWorld::Current().SourceDisabled(*this); }
