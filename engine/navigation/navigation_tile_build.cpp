/*
 * Turns collected world triangles into Detour tile data, one square of the world at a time.
 * MakeTiling fixes the grid first: origin, tile size, border and the split of reference bits.
 * Every later step must use that same NavTiling, or tile indices and edges no longer agree.
 * BuildTiles shares a list of tile coordinates among threads, and each BuildTile call runs the
 * whole Recast chain from voxels to polygons on its own buffers. Geometry and tiling are only
 * read, so the calls need no locks.
 */
#include "engine/navigation/navigation_tile_build.h"

#include "platform/stop_token.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Polygon flag of every walkable polygon: Detour filters out flag 0.
constexpr unsigned short kWalkableFlag = 1;
// Detour's 32-bit polygon references hold the tile, the polygon and a salt;
// tiles and polygons share these bits, the salt keeps the rest.
constexpr int kTileAndPolygonBits = 22;

// Smallest number of bits whose power of two reaches `value`: 5 gives 3, 8 gives 3, and 1 or less
// gives 0.
int Log2Ceil(int value) {
    int bits = 0;
    while ((1 << bits) < value) ++bits;
    return bits;
}

// The free function is a template argument, so the deleter holds no state, and each early return
// in BuildTile releases its Recast objects.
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

// Keeps the tile's x and z so the caller can tell which one failed. Each use comes before the
// Detour data is stored, so a failed tile carries none.
NavTile Failed(NavTile tile, const char* stage) {
    tile.failure = stage;
    return tile;
}

}  // namespace

// The range includes both ends. Floor, not truncation, sends points just below the origin to tile
// -1 instead of 0. With origin 0 and 64 m tiles, an area from 10 to 130 covers tiles 0 to 2.
void NavTiling::TilesOver(const NavArea& area, int& minX, int& minZ, int& maxX, int& maxZ) const {
    minX = static_cast<int>(std::floor((area.minX - originX) / tileSize));
    minZ = static_cast<int>(std::floor((area.minZ - originZ) / tileSize));
    maxX = static_cast<int>(std::floor((area.maxX - originX) / tileSize));
    maxZ = static_cast<int>(std::floor((area.maxZ - originZ) / tileSize));
}

// For an extent of 1000 m by 1000 m and 64 m tiles: 16 by 16 tiles, times 4 for growth, is 1024,
// so 10 bits go to tiles and 12 to polygons, 4096 in each tile.
NavTiling MakeTiling(const NavMeshBuildSettings& settings, const NavArea& extent) {
    NavTiling tiling;
    // This copy keeps the settings as given, while the sizes below are clamped. BuildTile
    // therefore takes cell sizes from the tiling, never from `agent`.
    tiling.agent = settings;
    tiling.cellSize = std::max(settings.cellSize, 0.05f);
    tiling.cellHeight = std::max(settings.cellHeight, 0.01f);
    tiling.tileSize = std::max(settings.tileSize, tiling.cellSize * 8.0f);
    tiling.originX = extent.empty ? 0.0f : extent.minX;
    tiling.originZ = extent.empty ? 0.0f : extent.minZ;
    // Room to grow: a sea that later gains sources beyond today's edge still
    // finds free tiles, up to four times today's count.
    constexpr int kGrowth = 4;
    constexpr int kMostTileBits = 14;  // leaves 256 polygons a tile
    // Reads tiling.tileSize afresh on each call, so the loop below sees the count shrink as it
    // doubles the size. An empty extent counts as one tile, 4 with growth.
    const auto tilesNeeded = [&] {
        int minX = 0, minZ = 0, maxX = 0, maxZ = 0;
        if (!extent.empty) tiling.TilesOver(extent, minX, minZ, maxX, maxZ);
        return (maxX - minX + 1) * (maxZ - minZ + 1) * kGrowth;
    };
    while (Log2Ceil(tilesNeeded()) > kMostTileBits) tiling.tileSize *= 2.0f;
    const int tileBits = std::max(Log2Ceil(tilesNeeded()), 1);
    tiling.maxTiles = 1 << tileBits;
    tiling.maxPolygons = 1 << (kTileAndPolygonBits - tileBits);
    // A tile must be a whole number of cells or neighbours would not meet on the same grid line.
    // With 0.3 m cells, 64 m becomes 214 cells, or 64.2 m. Rounding up only enlarges tiles, so the
    // count behind maxTiles still suffices.
    tiling.tileCells = static_cast<int>(std::ceil(tiling.tileSize / tiling.cellSize));
    tiling.tileSize = static_cast<float>(tiling.tileCells) * tiling.cellSize;
    // Rounded like walkableRadius in BuildTile; the border has to stay wider than the erosion, or
    // the border's outer edge would eat into the tile itself.
    const int radiusCells = static_cast<int>(std::ceil(settings.agentRadius / tiling.cellSize));
    tiling.borderCells = radiusCells + 3;  // Recast's rule for tiles that join cleanly
    return tiling;
}

// There are three outcomes: a tile with data, a tile with a failure stage, and a tile with
// neither, which simply has nothing to walk on. Only locals are written, so calls may run side by
// side.
NavTile BuildTile(const NavGeometry& geometry, const NavTiling& tiling, int x, int z) {
    NavTile tile;
    tile.x = x;
    tile.z = z;
    const NavMeshBuildSettings& agent = tiling.agent;
    rcConfig config{};
    config.cs = tiling.cellSize;
    config.ch = tiling.cellHeight;
    config.walkableSlopeAngle = agent.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxels never make the agent smaller or
    // more able than asked. With 0.3 m cells, a height of 2 m becomes 7 cells and a climb of 0.5 m
    // becomes 1.
    config.walkableHeight = static_cast<int>(std::ceil(agent.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(agent.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(agent.agentRadius / config.cs));
    // Edges are never split for length: open water would be cut into a
    // fringe of small polygons along every tile border (three times as many
    // polygons in a mission sea), and a path search across the sea visits
    // most of them. Steering follows the path's corners, not polygon edges.
    config.maxEdgeLen = 0;
    config.maxSimplificationError = 1.3f;
    // Regions in square metres: islets of water smaller than 4 m by 4 m go,
    // and small ones merge with their neighbours below 10 m by 10 m.
    config.minRegionArea = static_cast<int>(16.0f / (config.cs * config.cs));
    // Recast counts regions in cells, hence the division by a cell's area: with 0.5 m cells the
    // two limits are 64 and 400.
    config.mergeRegionArea = static_cast<int>(100.0f / (config.cs * config.cs));
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    config.tileSize = tiling.tileCells;
    config.borderSize = tiling.borderCells;
    config.width = config.height = tiling.tileCells + 2 * tiling.borderCells;
    const float border = static_cast<float>(tiling.borderCells) * config.cs;
    // The vertical range comes from the whole geometry, not from this tile's triangles, so all
    // tiles share one height grid and their edges meet at equal heights.
    const float tileMin[3] = {tiling.originX + static_cast<float>(x) * tiling.tileSize,
                              geometry.minY - config.ch,
                              tiling.originZ + static_cast<float>(z) * tiling.tileSize};
    const float tileMax[3] = {tileMin[0] + tiling.tileSize, geometry.maxY + agent.agentHeight,
                              tileMin[2] + tiling.tileSize};
    config.bmin[0] = tileMin[0] - border;
    config.bmin[1] = tileMin[1];
    config.bmin[2] = tileMin[2] - border;
    config.bmax[0] = tileMax[0] + border;
    config.bmax[1] = tileMax[1];
    config.bmax[2] = tileMax[2] + border;

    // The triangles that reach into the tile with its border.
    NavArea reach;
    // Two opposite corners are enough to span the rectangle.
    reach.Add(config.bmin[0], config.bmin[2]);
    reach.Add(config.bmax[0], config.bmax[2]);
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    std::vector<int> cuts;
    const float* vertices = geometry.vertices.data();
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        NavArea bounds;
        for (int corner = 0; corner < 3; ++corner) {
            const float* v = vertices + static_cast<std::ptrdiff_t>(
                                            geometry.triangles[static_cast<std::size_t>(t) * 3 +
                                                               static_cast<std::size_t>(corner)]) *
                                            3;
            // A triangle is tested by its bounding rectangle, so some that only pass near the tile
            // get through; rasterising clips them.
            bounds.Add(v[0], v[2]);
        }
        if (!bounds.Overlaps(reach)) continue;
        const auto at = static_cast<std::size_t>(t) * 3;
        // Only indices are copied. They still point into the full vertex array, which is why the
        // whole vertex count goes to Recast below.
        triangles.insert(triangles.end(),
                         geometry.triangles.begin() + static_cast<std::ptrdiff_t>(at),
                         geometry.triangles.begin() + static_cast<std::ptrdiff_t>(at + 3));
        areas.push_back(geometry.areas[static_cast<std::size_t>(t)]);
        // Holds the index within `geometry`, not within the local `triangles`; the cutting loop
        // looks the corners up there.
        if (geometry.cuts[static_cast<std::size_t>(t)] != 0) cuts.push_back(t);
    }
    if (triangles.empty()) return tile;

    // Recast's own log and timers are off; an error leaves through the tile's failure stage
    // instead.
    rcContext context(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch))
        return Failed(std::move(tile), "heightfield");
    if (!rcRasterizeTriangles(&context, vertices, static_cast<int>(geometry.vertices.size() / 3),
                              triangles.data(), areas.data(),
                              static_cast<int>(triangles.size() / 3), *solid, config.walkableClimb))
        return Failed(std::move(tile), "rasterising");
    // These change the walkable marks of the solid spans, so they must run before the compact
    // heightfield takes those marks over.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact))
        return Failed(std::move(tile), "compact heightfield");
    // Nothing below reads the voxels, and freeing them now lowers the peak when several threads
    // build at once.
    solid.reset();
    // The sea under an obstacle would stay walkable: cut out the column under
    // each of its triangles, before eroding, so the agents' radius keeps them
    // off its shore. Triangle by triangle, a bay between an island's arms
    // stays open water.
    for (const int t : cuts) {
        float corners[9];
        // The cut runs from the tile's floor to one cell above the triangle's highest corner.
        // Corners at 3, 5 and 12 m with 0.2 m cells clear everything up to 12.2 m.
        float top = config.bmin[1];
        for (int corner = 0; corner < 3; ++corner) {
            const float* v = vertices + static_cast<std::ptrdiff_t>(
                                            geometry.triangles[static_cast<std::size_t>(t) * 3 +
                                                               static_cast<std::size_t>(corner)]) *
                                            3;
            std::copy(v, v + 3, corners + static_cast<std::ptrdiff_t>(corner) * 3);
            top = std::max(top, v[1]);
        }
        rcMarkConvexPolyArea(&context, corners, 3, config.bmin[1], top + config.ch, RC_NULL_AREA,
                             *compact);
    }
    // Order matters: regions grow from the distance field, which must already measure from the
    // eroded shore.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea,
                        config.mergeRegionArea))
        return Failed(std::move(tile), "regions");
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours))
        return Failed(std::move(tile), "contours");
    PolyMesh polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons))
        return Failed(std::move(tile), "polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail))
        return Failed(std::move(tile), "detail");
    // Everything may have been cut, eroded or dropped as too small; that is an empty tile, not a
    // failure.
    if (polygons->npolys == 0) return tile;
    // Vertex indices are 16 bits wide with 0xffff reserved as "none", and a polygon index must fit
    // the bits MakeTiling left for it.
    if (polygons->nverts >= 0xffff || polygons->npolys > tiling.maxPolygons)
        return Failed(std::move(tile), "too many polygons in one tile; use smaller tiles");
    // Recast leaves the flags to its user; left at 0, no polygon would pass a query filter.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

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
    // Metres here, unlike the cell counts of the same names in `config`.
    params.walkableHeight = agent.agentHeight;
    params.walkableRadius = agent.agentRadius;
    params.walkableClimb = agent.agentMaxClimb;
    params.tileX = x;
    // Detour calls the second horizontal tile index y; it is our z.
    params.tileY = z;
    params.tileLayer = 0;
    // The polygon mesh's bounds already exclude the border, unlike config.bmin and config.bmax.
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    // Packs everything into one newly allocated block, so the Recast meshes may go when this
    // returns; the tile then owns the block.
    if (!dtCreateNavMeshData(&params, &data, &tile.size))
        return Failed(std::move(tile), "Detour data");
    tile.data.reset(data);
    tile.polygons = polygons->npolys;
    return tile;
}

// Results stand in the order of `tiles`, whichever thread built them.
std::vector<NavTile> BuildTiles(const NavGeometry& geometry, const NavTiling& tiling,
                                const std::vector<std::pair<int, int>>& tiles, int threads) {
    std::vector<NavTile> built(tiles.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic counter hands each index to one thread, which writes only that element. The
        // vector has its full size beforehand, so no element moves.
        for (std::size_t i = next++; i < tiles.size(); i = next++)
            built[i] = BuildTile(geometry, tiling, tiles[i].first, tiles[i].second);
    };
    // The caller counts as one thread: 4 threads give 3 helpers, 0 gives none, and there are never
    // more helpers than tiles.
    const int helpers = std::clamp(threads, 1, static_cast<int>(tiles.size()) + 1) - 1;
    {
        // The threads use `built` and `next` by reference, so the pool's scope ends before the
        // result is returned.
        std::vector<JoiningThread> pool;
        pool.reserve(static_cast<std::size_t>(helpers));
        for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
        work();  // the calling thread builds too
    }
    return built;
}
