#pragma once

#include "platform/navigation.h"

#include <vector>

// A horizontal rectangle in world metres (x and z).
struct NavArea {
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    bool empty = true;

    void Add(float x, float z);
    void Add(const NavArea& other);
    bool Overlaps(const NavArea& other) const;
};

// The triangles of the navigation sources in world space. Taken on the main
// thread from the scene as it is, then only read (by tile builds on other
// threads), never changed.
struct NavGeometry {
    std::vector<float> vertices;       // x, y, z in metres
    std::vector<int> triangles;        // three vertex indices each
    std::vector<unsigned char> areas;  // per triangle: Recast's walkable or null area
    // Per triangle: 1 where it belongs to an obstacle. Its footprint seen from
    // above is cut out of everything under it, so the sea under an island is
    // no water to sail on, while a bay between an island's arms still is.
    std::vector<unsigned char> cuts;
    float minY = 0.0f, maxY = 0.0f;  // metres, over every vertex
    NavArea area;                    // over every vertex

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Appends the colliders of `source` and of the objects below it (triggers and
// disabled colliders left out) and returns the area they cover. Boxes,
// spheres, capsules and meshes keep their own shapes; round shapes are
// polygons that enclose them.
NavArea AppendSource(NavGeometry& geometry, const NavMeshSource& source, float walkableSlope);
