#pragma once

#include "platform/navigation.h"

#include <recastnavigation/DetourNavMesh.h>

#include <vector>

struct NavMeshBuildResult {
    dtNavMesh* mesh = nullptr;  // owned by the caller (dtFreeNavMesh); null when nothing was built
    int polygons = 0;
    float boundsMin[3] = {0, 0, 0};  // metres
    float boundsMax[3] = {0, 0, 0};
};

// Builds a single-tile navigation mesh with Recast from the colliders of the
// sources (their world poses as they are now). Problems are logged; the
// result then holds no mesh.
NavMeshBuildResult BuildNavMesh(const std::vector<NavMeshSource*>& sources,
                                const NavMeshBuildSettings& settings);
