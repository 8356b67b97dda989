#pragma once

#include "content/region_rows.h"
#include "content/sea/ocean_table.h"
#include "content/sea/vessel_tuning.h"
#include "content/sea/whale_tuning.h"
#include "content/shop_rows.h"

#include <string>
#include <vector>

// What a designer tunes, read from the content folder's data/ at start (its
// README names every field): the programs load it before they build their
// scene list, and refuse to start when any file is wrong.
struct ContentData {
    std::vector<OceanRow> oceans;  // in mission order: "Ocean 1", "Ocean 2", ...
    VesselTuning vessels;          // the player's ship, the whalers and the company's fleet
    WhaleTuning whales;
    HealerTuning healers;
    std::vector<ShopRow> shop;  // the upgrade shop's rows, in the order shown
    MapRegions map;             // the management map's regions, in index order
};

// Reads every data file. True when all of them read; otherwise false with
// every problem in `problems`, and the data the game runs on stays as it was.
bool LoadContentData(std::vector<std::string>& problems);

// What a program says when it refuses to start on `problems`, one a line.
std::string DataRefusal(const std::vector<std::string>& problems);

// The data loaded last. Read on first use when no program loaded it (a test
// that builds the game's scenes), its problems logged as errors.
const ContentData& Content();
