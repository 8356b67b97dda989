#pragma once

#include "platform/math.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The ocean missions share one shape: a square of sea with islands, the
// player's ship, the whaling company's fleet on patrol, pods of whales with
// their healing zones, and the whalers that come in from the open sea. Each
// mission is one row, read from its file in the content folder's
// data/oceans/; BuildOcean makes the scene of a row.

struct IslandLayout {
    Vector3 centre;        // on the sea, y 0
    float radius = 10.0f;  // metres at the waterline
    float height = 4.0f;   // metres above the sea at the top
};

// Where a vessel is placed when the mission starts: position and heading.
struct SpawnPoint {
    Vector3 position;
    float headingDegrees = 0.0f;  // 0 is north (+z), 90 east
};

// A loop on the sea: the first point is the route's root, then its children
// in order; a vessel or pod returns to the root after the last.
using Route = std::vector<Vector3>;

// A vessel of the company's fleet and the patrol it sails (empty: it holds
// its station, or follows the first destroyer's patrol for a helicopter).
struct FleetLayout {
    SpawnPoint spawn;
    Route patrol;
};

// One pod: how many whales, where they start and the loop they swim.
struct PodLayout {
    int whales = 3;
    Vector3 start;  // y is ignored: a pod starts at swimming depth
    float headingDegrees = 0.0f;
    Route route;
};

struct HealerLayout {
    Vector3 centre;
    float size = 24.0f;  // metres across
};

// How the whalers come: `inAll` over the mission, at most `atOnce` present,
// one every `spawnSeconds`, never within `keepAway` metres of the ship.
struct WhalerWave {
    int inAll = 4;
    int atOnce = 2;
    float spawnSeconds = 30.0f;
    float keepAway = 80.0f;
};

struct OceanRow {
    std::string scene;       // the build list's name: "Ocean " + the file's number
    std::string why;         // what this ocean asks of the player, for the designer
    float seaSize = 400.0f;  // metres of each side of the playable sea
    std::vector<IslandLayout> islands;
    SpawnPoint playerShip;
    std::vector<FleetLayout> destroyers;
    std::vector<FleetLayout> escorts;
    std::vector<FleetLayout> helicopters;
    std::vector<PodLayout> pods;
    std::vector<HealerLayout> healers;
    // Whalers appear at these points in turn, out of the guns' reach of the start.
    std::vector<SpawnPoint> whalerSpawns;
    // The routes whalers are handed in turn; empty: the first destroyer's patrol.
    std::vector<Route> whalerRoutes;
    // Where a whaler with its catch runs to leave the sea, handed out in turn.
    std::vector<Vector3> escapePoints;
    WhalerWave whalers;
    Vector3 birdRegionCentre;        // the gulls' flight sphere
    float birdRegionRadius = 90.0f;  // metres
};

// Every ocean mission, in build order (the data loaded last).
std::span<const OceanRow> OceanRows();
// The row whose scene is `scene`, or nullptr.
const OceanRow* FindOceanRow(std::string_view scene);
// The name of the `index`-th of several objects called `name`: the first
// keeps the plain name, then "name 2", "name 3", ...
std::string NthName(std::string_view name, std::size_t index);
