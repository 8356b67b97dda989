#pragma once

#include "platform/math.h"

#include <cstdint>
#include <string>
#include <vector>

// The management map's regions as a designer tunes them, in the content
// folder's data/regions.json (its README gives units and ranges). The file's
// order is each region's index, which every per-region key of the save ends
// in: a region is only ever added at the end, never moved or removed.

// The map's size as its regions are laid out; it stretches from there.
inline constexpr Vector2 kMapLayoutSize{880.0f, 632.0f};

// A rectangle of the map, in pixels from its bottom-left corner at the layout size.
struct MapArea {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

struct LandFigures {
    // Shares of a land's people, in per cent; they sum to 100.
    int consumers = 0, against = 0, ignorant = 0;
    std::uint32_t branchCost = 0;
    int awarenessPrice = 0;
    int protestPrice = 0;  // also the gems a ban pays
    // Where the name, its markers and badges sit, from the area's centre, and
    // how wide the name may run.
    Vector2 labelAt;
    float labelWidth = 0.0f;
};

struct OceanFigures {
    int shipPrice = 0;
    int whales = 0;
};

struct RegionRow {
    bool isLand = true;
    std::string nameKey;  // the text key of its name, also its object's name without spaces
    std::string sprite;   // a land's shape; an ocean is a rounded rectangle
    MapArea area;
    Color color;
    LandFigures land;
    OceanFigures ocean;
};

// The operations' price and length where they are the same in every land.
struct OperationTimes {
    int fundsPrice = 0;
    int fundsSeconds = 120;
    int awarenessSeconds = 300;
    int protestSeconds = 420;
};

struct MapRegions {
    OperationTimes operations;
    std::vector<RegionRow> regions;  // in index order
};

// Reads data/regions.json; every problem is added to `problems`.
MapRegions ReadMapRegions(std::vector<std::string>& problems);
