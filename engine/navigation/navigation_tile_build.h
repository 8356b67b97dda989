#pragma once

#include "engine/navigation/navigation_geometry.h"
#include "platform/navigation.h"

#include <recastnavigation/DetourAlloc.h>

#include <memory>
#include <vector>

// How the mesh is cut into square tiles, in world metres. Tile (0, 0) has its
// corner at the origin, the corner of the area covered at the whole build;
// tiles added beyond it later may have negative coordinates. Fixed for a
// mesh's life: changing it means building anew.
struct NavTiling {
    float originX = 0.0f, originZ = 0.0f;  // metres
    float tileSize = 64.0f;                // metres of a tile's side
    float cellSize = 1.0f;                 // metres
    float cellHeight = 0.2f;
    int tileCells = 64;   // cells along a tile's side
    int borderCells = 0;  // cells built around a tile so its edges join its neighbours'
    int maxTiles = 1;     // tiles the Detour mesh can hold at once
    int maxPolygons = 1;  // polygons one tile may hold
    NavMeshBuildSettings agent;

    // The tiles whose squares overlap `area`.
    void TilesOver(const NavArea& area, int& minX, int& minZ, int& maxX, int& maxZ) const;
};

// Picks the tiling for a sea of `extent` (the area the sources cover now):
// the tile size asked for, larger when the area would need more tiles than
// a mesh can address.
NavTiling MakeTiling(const NavMeshBuildSettings& settings, const NavArea& extent);

struct DetourDataDeleter {
    void operator()(unsigned char* data) const { dtFree(data); }
};

// One built tile: Detour's data for it, or none where it holds no water.
struct NavTile {
    int x = 0, z = 0;
    std::unique_ptr<unsigned char, DetourDataDeleter> data;
    int size = 0;  // bytes of data
    int polygons = 0;
    const char* failure = nullptr;  // the stage that failed, for the main thread to log
};

// Builds one tile with Recast from the triangles that reach into it. Reads
// `geometry` only and logs nothing, so any thread may build any tile; a
// failure is named in the tile, which then holds no data.
NavTile BuildTile(const NavGeometry& geometry, const NavTiling& tiling, int x, int z);

// Builds the tiles listed (x, z pairs) on up to `threads` threads and waits
// for them all.
std::vector<NavTile> BuildTiles(const NavGeometry& geometry, const NavTiling& tiling,
                                const std::vector<std::pair<int, int>>& tiles, int threads);
