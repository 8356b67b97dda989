#pragma once

#include "platform/math.h"

#include <span>
#include <string>
#include <vector>

// The ocean missions share one shape: a square of sea with islands, the
// player's ship, a destroyer on patrol, an escort and a helicopter, gulls
// overhead. Each mission is one row; BuildOcean makes the scene of a row.

struct IslandSpec {
    Vector3 centre;        // on the sea, y 0
    float radius = 10.0f;  // metres at the waterline
    float height = 4.0f;   // metres above the sea at the top
};

// Where a vessel is placed when the mission starts: position and heading.
struct SpawnPoint {
    Vector3 position;
    float headingDegrees = 0.0f;  // 0 is north (+z), 90 east
};

struct OceanRow {
    std::string scene;       // the build list's name: "Ocean 1", ...
    std::string why;         // what this ocean asks of the player, for the designer
    float seaSize = 400.0f;  // metres of each side of the playable sea
    std::vector<IslandSpec> islands;
    SpawnPoint playerShip;
    SpawnPoint destroyer;
    // The destroyer's route: the first point is the route's root, then its
    // children in order; the destroyer returns to the root after the last.
    std::vector<Vector3> destroyerPatrol;
    SpawnPoint escort;
    SpawnPoint helicopter;
    Vector3 birdRegionCentre;        // the gulls' flight sphere
    float birdRegionRadius = 90.0f;  // metres
};

// Every ocean mission, in build order.
std::span<const OceanRow> OceanRows();
