#pragma once

#include "platform/prefs.h"

#include <string_view>

// The upgrade levels the balance of each ocean is tuned for: what a player
// who won the oceans before it has bought on the map by then. Ocean 1 is a
// fresh save (each gun at level 1, nothing else bought); every later ocean
// assumes one more step of the ship and, from Ocean 2, the missile rack.
struct UpgradeLevels {
    int guns = 1;  // each of the three gun keys
    int missile = 0;
    int speed = 0;
    int handling = 0;
    int armor = 0;
};

// The levels assumed for `scene` ("Ocean n"); a fresh save's for any other scene.
UpgradeLevels AssumedUpgrades(std::string_view scene);
// Writes those levels into the store, before the scene loads.
void WriteAssumedUpgrades(Prefs& prefs, std::string_view scene);
