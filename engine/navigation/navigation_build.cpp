/*
 * Turns the colliders below a list of sources into one Detour tile. Gather flattens them into a
 * single triangle list with one area per triangle, plus an outline for each non-walkable collider.
 * BuildNavMesh then sizes the grid and runs the Recast stages, each reading what earlier ones
 * left, so their order is fixed. The first failing stage is logged and ends the build with a null
 * mesh. Recast's objects sit in unique pointers, so early returns free them, and only the Detour
 * mesh is handed out.
 */
#include "engine/navigation/navigation_build.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/transform.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// A side of the build grid longer than this many cells gets coarser cells:
// the heightfield grows with the square of it.
constexpr float kMaxCellsPerSide = 2048.0f;
// Polygon flag of every walkable polygon: Detour filters out flag 0.
constexpr unsigned short kWalkableFlag = 1;

// Triangles in world space, with the obstacles' outlines.
struct Geometry {
    // One flat array, so Recast can read it directly; vertex n starts at float 3 * n.
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each
    // One Recast area id per triangle. Its length must stay triangles.size() / 3, so Gather
    // extends it after each collider.
    std::vector<unsigned char> areas;
    struct Obstacle {
        std::vector<float> outline;  // convex, x, y, z with y unused; counter-clockwise
        // Highest world y among the collider's vertices; the cut in BuildNavMesh ends one cell
        // height above it.
        float top = 0.0f;
    };
    std::vector<Obstacle> obstacles;

    // Returns the new vertex's index, counted over all colliders: the first one gets 0.
    int AddVertex(Vector3 v) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        return static_cast<int>(vertices.size() / 3) - 1;
    }
    Vector3 Vertex(int index) const {
        const auto at = static_cast<std::size_t>(index) * 3;
        return {vertices[at], vertices[at + 1], vertices[at + 2]};
    }
};

// The eight corners of a box of half-extents `half` around `center`, in world space.
std::array<Vector3, 8> BoxCorners(const Transform& transform, Vector3 center, Vector3 half) {
    std::array<Vector3, 8> corners;
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
    // lies at +x, -y, +z. The face table in AddBox relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{center.x + ((i & 1) ? half.x : -half.x),
                            center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z)};
        corners[static_cast<std::size_t>(i)] = transform.TransformPoint(local);
    }
    return corners;
}

void AddBox(Geometry& geometry, const std::array<Vector3, 8>& corners) {
    // Each row walks round one face's edge, in the order -x, +x, -y, +y, -z, +z. Listing corners
    // crosswise would make the two triangles of a face overlap.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    Vector3 middle;
    // The mean of the corners lies inside the box, which makes it the reference for telling
    // outward from inward.
    for (const Vector3& corner : corners) middle += corner / 8.0f;
    const int first = geometry.AddVertex(corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i) geometry.AddVertex(corners[i]);
    for (const auto& face : kFaces) {
        for (int t = 0; t < 2; ++t) {
            // Splits the face along a diagonal: t = 0 takes its corners 0, 1, 2 and t = 1 takes 0,
            // 2, 3. The first row becomes 0-2-6 and 0-6-4.
            int a = face[0], b = face[1 + t], c = face[2 + t];
            // Wind every triangle to face out of the box, whatever the scale's signs.
            const Vector3 pa = corners[static_cast<std::size_t>(a)];
            const Vector3 normal = Vector3::Cross(corners[static_cast<std::size_t>(b)] - pa,
                                                  corners[static_cast<std::size_t>(c)] - pa);
            const Vector3 outward =
                (pa + corners[static_cast<std::size_t>(b)] + corners[static_cast<std::size_t>(c)]) /
                    3.0f -
                middle;
            // A negative product means the normal points inward, and swapping two corners reverses
            // it. Recast judges walkability by the normal's upward part, so a top face wound the
            // wrong way would not be marked.
            if (Vector3::Dot(normal, outward) < 0.0f) std::swap(b, c);
            geometry.triangles.insert(geometry.triangles.end(), {first + a, first + b, first + c});
        }
    }
}

// Appends the collider's surface. Spheres and capsules count as their boxes.
void AddCollider(Geometry& geometry, const Collider& collider) {
    // Writes vertices and triangles only. Gather sizes the area list afterwards from the number of
    // triangles that came out, which may be zero.
    const Transform& transform = collider.transform();
    switch (collider.shape()) {
        case Collider::Shape::Box:
            AddBox(geometry, BoxCorners(transform, collider.center(),
                                        static_cast<const BoxCollider&>(collider).size() * 0.5f));
            break;
        case Collider::Shape::Sphere: {
            const float r = static_cast<const SphereCollider&>(collider).radius();
            AddBox(geometry, BoxCorners(transform, collider.center(), {r, r, r}));
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const float r = capsule.radius();
            // The height runs from tip to tip, so half of it is the reach along the axis, but
            // never less than the radius. With radius 0.5, a height of 2 gives 1 and a height of
            // 0.6 gives 0.5.
            const float along = std::max(capsule.height() * 0.5f, r);
            Vector3 half{r, r, r};
            if (capsule.direction() == CapsuleCollider::Axis::X) half.x = along;
            if (capsule.direction() == CapsuleCollider::Axis::Y) half.y = along;
            if (capsule.direction() == CapsuleCollider::Axis::Z) half.z = along;
            AddBox(geometry, BoxCorners(transform, collider.center(), half));
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider).mesh();
            if (!mesh) break;
            // Taken before the vertices are appended, since the mesh counts its indices from its
            // own vertex 0.
            const int first = static_cast<int>(geometry.vertices.size() / 3);
            for (const Vector3& vertex : mesh->vertices)
                geometry.AddVertex(transform.TransformPoint(vertex + collider.center()));
            const int count = static_cast<int>(mesh->vertices.size());
            for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                const int a = mesh->triangles[i], b = mesh->triangles[i + 1],
                          c = mesh->triangles[i + 2];
                // A triangle with an index outside the mesh is dropped, because Recast would read
                // past the vertex array. The loop condition likewise leaves out an incomplete
                // triple at the end.
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                // Unlike in AddBox, the triangle keeps the winding the mesh gives it.
                geometry.triangles.insert(geometry.triangles.end(),
                                          {first + a, first + b, first + c});
            }
            break;
        }
    }
}

// Tells which way the path o, a, b turns in the xz plane, ignoring y. For (0,0), (1,0), (1,1) it
// gives 1, a turn from +x towards +z; a negative result is the opposite turn and 0 means the
// points are in line.
float Cross2(const float* o, const float* a, const float* b) {
    return (a[0] - o[0]) * (b[2] - o[2]) - (a[2] - o[2]) * (b[0] - o[0]);
}

// The convex outline, seen from above, of the vertices from `first` on.
Geometry::Obstacle Outline(const Geometry& geometry, int first) {
    std::vector<std::array<float, 3>> points;
    Geometry::Obstacle obstacle;
    // Starts below every height so that the first vertex sets it, even when the whole collider
    // lies under y = 0.
    obstacle.top = -std::numeric_limits<float>::infinity();
    for (std::size_t i = static_cast<std::size_t>(first) * 3; i < geometry.vertices.size();
         i += 3) {
        points.push_back({geometry.vertices[i], 0.0f, geometry.vertices[i + 2]});
        obstacle.top = std::max(obstacle.top, geometry.vertices[i + 1]);
    }
    // Too few points for an area: the outline stays empty and BuildNavMesh passes over the
    // obstacle.
    if (points.size() < 3) return obstacle;
    // The chain needs its points ordered by x, with ties settled by z.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a[0] < b[0] || (a[0] == b[0] && a[2] < b[2]);
    });
    // Andrew's monotone chain.
    std::vector<std::array<float, 3>> hull(points.size() * 2);
    std::size_t k = 0;
    // Builds one side of the hull from the first point to the last. A point that leaves no strict
    // positive turn is popped, which also removes repeated points and those in line: for (0,0),
    // (1,0), (2,0) the product is 0 and the middle one goes.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2].data(), hull[k - 1].data(), points[i].data()) <= 0) --k;
        hull[k++] = points[i];
    }
    // Builds the other side on the way back, from the last point but one down to index 0. `lower`
    // is fixed at k + 1 beforehand, so this pass cannot pop the first side. If all points are in
    // line, only two remain in the end.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross2(hull[k - 2].data(), hull[k - 1].data(), points[i].data()) <= 0)
            --k;
        hull[k++] = points[i];
    }
    if (k > 1) --k;  // the last point repeats the first
    for (std::size_t i = 0; i < k; ++i)
        obstacle.outline.insert(obstacle.outline.end(), hull[i].begin(), hull[i].end());
    return obstacle;
}

Geometry Gather(const std::vector<NavMeshSource*>& sources, float walkableSlope,
                rcContext& context) {
    Geometry geometry;
    for (const NavMeshSource* source : sources) {
        for (const Collider* collider : source->gameObject().GetComponentsInChildren<Collider>()) {
            // Triggers and inactive colliders neither carry agents nor block them.
            if (collider->isTrigger() || !collider->isActiveAndEnabled()) continue;
            // Both counts are taken before AddCollider, so that the code below can address just
            // what this collider added.
            const int firstVertex = static_cast<int>(geometry.vertices.size() / 3);
            const std::size_t firstTriangle = geometry.triangles.size() / 3;
            AddCollider(geometry, *collider);
            const std::size_t added = geometry.triangles.size() / 3 - firstTriangle;
            // New triangles start as not walkable. rcMarkWalkableTriangles only raises those that
            // are flat enough and leaves the others untouched, so the list has to be extended
            // before it is called.
            geometry.areas.resize(geometry.areas.size() + added, RC_NULL_AREA);
            if (source->walkable) {
                // Triangle indices count from the first vertex of the whole geometry, so the full
                // vertex array is passed, while the triangle and area pointers begin at this
                // collider's share.
                rcMarkWalkableTriangles(&context, walkableSlope, geometry.vertices.data(),
                                        static_cast<int>(geometry.vertices.size() / 3),
                                        geometry.triangles.data() + firstTriangle * 3,
                                        static_cast<int>(added),
                                        geometry.areas.data() + firstTriangle);
            } else if (geometry.vertices.size() / 3 > static_cast<std::size_t>(firstVertex)) {
                // The obstacle's triangles stay in the list with the null area and are rasterised
                // too; the outline is there for cutting the ground below them.
                geometry.obstacles.push_back(Outline(geometry, firstVertex));
            }
        }
    }
    return geometry;
}

// The free function is a template argument, so the deleter holds no state. unique_ptr does not
// call it for a null pointer.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* value) const { Free(value); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Only logs; the caller still has to return its own result, whose mesh is null until the very end.
bool Fail(const char* stage) {
    Log::Error("The navigation mesh could not be built (", stage, "); agents stay where they are.");
    return false;
}

}  // namespace

NavMeshBuildResult BuildNavMesh(const std::vector<NavMeshSource*>& sources,
                                const NavMeshBuildSettings& settings) {
    NavMeshBuildResult result;
    // false switches off Recast's own log and timers; failures are reported through Fail.
    rcContext context(false);
    const Geometry geometry = Gather(sources, settings.agentMaxSlope, context);
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    // Nothing to build is not reported as an error. The check also protects rcCalcBounds, which
    // reads the first vertex unconditionally.
    if (triangleCount == 0) return result;

    // Zeroes the fields not set below, such as the tile and border sizes.
    rcConfig config{};
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    // Gives even flat ground a box with some height: for ground at y = 0, a cell height of 0.2 and
    // an agent height of 2, it reaches from -0.2 to 2.
    config.bmin[1] -= settings.cellHeight;
    config.bmax[1] += settings.agentHeight;
    const float extent = std::max(config.bmax[0] - config.bmin[0], config.bmax[2] - config.bmin[2]);
    config.cs = settings.cellSize;
    if (extent / config.cs > kMaxCellsPerSide) {
        // For 4096 m at 0.5 m per cell, 8192 cells would be needed, so the cell becomes 4096 /
        // 2048 = 2 m. From here on config.cs is the valid size, not settings.cellSize.
        config.cs = extent / kMaxCellsPerSide;
        Log::Warning("The navigation area is ", extent, " m across; cells of ", config.cs,
                     " m are used instead of ", settings.cellSize, " m.");
    }
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Rounded against the agent: height and radius up, climb down, so the grid does not make a gap
    // or step look easier than it is. With 0.3 m cell height, an agent height of 2 becomes 7 cells
    // and a climb of 0.5 becomes 1.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // Metres turned into cells: at 0.5 m per cell, border edges are split beyond 24 cells. Cells
    // wider than 12 m give 0, which turns splitting off.
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Both areas count cells, so they grow with the cell size. At 0.5 m, isolated regions below 64
    // cells (16 square metres) are dropped, and those below 400 cells are merged into a neighbour
    // where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour's limit for the corners of a polygon; dtCreateNavMeshData refuses more.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    // Needs the final cell size and the widened bounds, so it follows both.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        Fail("heightfield");
        return result;
    }
    // Where spans merge and their tops differ by no more than the climb, the walkable area wins
    // over the null area.
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount,
                              geometry.triangles.data(), geometry.areas.data(), triangleCount,
                              *solid, config.walkableClimb)) {
        Fail("rasterising");
        return result;
    }
    // This filter can make spans walkable, such as a kerb within the climb. The next two take
    // walkability away, at ledges and under low ceilings, so they must come after it.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    // Only spans still walkable are carried over, so the filters must be done by now.
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact)) {
        Fail("compact heightfield");
        return result;
    }
    // The sea under an island would stay walkable: cut out the island's whole
    // column, before eroding so the agents' radius keeps them off its shore.
    for (const Geometry::Obstacle& obstacle : geometry.obstacles) {
        // Nine floats are three corners, the least that encloses an area.
        if (obstacle.outline.size() < 9) continue;
        // The extra cell height catches the obstacle's own top, as spans are rounded up to whole
        // cells. With cells of 0.2 above a floor at 0, a top at 1.05 lands on cell 6, while 1.05
        // alone would reach only cell 5. Ground above that limit stays walkable.
        rcMarkConvexPolyArea(&context, obstacle.outline.data(),
                             static_cast<int>(obstacle.outline.size() / 3), config.bmin[1],
                             obstacle.top + config.ch, RC_NULL_AREA, *compact);
    }
    // The && chain keeps the order: erosion changes the areas the distance field is computed from,
    // and the regions grow from that field. The border size is 0 because a single tile has no
    // neighbours.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        Fail("regions");
        return result;
    }
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        Fail("contours");
        return result;
    }
    PolyMesh polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        Fail("polygons");
        return result;
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact heightfield, which therefore has to live until here.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        Fail("detail");
        return result;
    }
    // Caught here because dtCreateNavMeshData fails on an empty mesh, and a scene without walkable
    // ground deserves a warning of its own.
    if (polygons->npolys == 0) {
        Log::Warning("The navigation mesh has no walkable polygon; agents stay where they are.");
        return result;
    }
    // Detour keeps vertex indices in 16 bits and refuses this many; checking first allows a
    // message that names the remedy.
    if (polygons->nverts >= 0xffff) {
        Fail("too many vertices; use larger cells");
        return result;
    }
    // rcBuildPolyMesh leaves the flags at 0, so they must be set before dtCreateNavMeshData copies
    // them.
    for (int i = 0; i < polygons->npolys; ++i) {
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    // The arrays are only lent: dtCreateNavMeshData copies them into a buffer of its own. Fields
    // left at zero mean tile 0, 0 and no off-mesh links.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in metres, so they come from the settings and not from the rounded
    // cell counts.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // Polygon vertices are stored as whole cells counted from bmin, so bounds and cell sizes must
    // be those of the build, including a coarsened config.cs.
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Fail("Detour data");
        return result;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over the buffer, but only if init succeeds. On failure
    // the two are freed separately, and both free functions accept null.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        Fail("Detour mesh");
        return result;
    }
    // Filled in only after the last step that can fail, so a non-null mesh means a complete
    // result.
    result.mesh = mesh;
    result.polygons = polygons->npolys;
    rcVcopy(result.boundsMin, polygons->bmin);
    rcVcopy(result.boundsMax, polygons->bmax);
    return result;
}
