/*
 * Looks a scene's name up in a fixed table and stores the levels of the row found, replacing those
 * already under the same keys. A name without a row still writes: it gets the struct's defaults,
 * which equal the first row.
 */
#include "app/assumed_upgrades.h"

#include "progress/store_keys.h"

#include <array>
#include <string>

namespace {

// One row per ocean, in build order.
constexpr std::array kByOcean{
    UpgradeLevels{.guns = 1, .missile = 0, .speed = 0, .handling = 0, .armor = 0},
    UpgradeLevels{.guns = 2, .missile = 1, .speed = 1, .handling = 1, .armor = 1},
    UpgradeLevels{.guns = 2, .missile = 2, .speed = 2, .handling = 2, .armor = 2},
    UpgradeLevels{.guns = 3, .missile = 2, .speed = 3, .handling = 3, .armor = 3},
    UpgradeLevels{.guns = 3, .missile = 3, .speed = 4, .handling = 3, .armor = 4},
};

}  // namespace

UpgradeLevels AssumedUpgrades(std::string_view scene) {
    for (std::size_t i = 0; i < kByOcean.size(); ++i) {
        // Rows count from 0 and scenes from 1, so "Ocean 3" returns row 2. The whole name must
        // match: "Ocean 6" finds no row.
        if (scene == "Ocean " + std::to_string(i + 1)) return kByOcean[i];
    }
    return {};
}

void WriteAssumedUpgrades(Prefs& prefs, std::string_view scene) {
    const UpgradeLevels levels = AssumedUpgrades(scene);
    for (const char* gun : StoreKeys::Guns) prefs.SetInt(gun, levels.guns);
    prefs.SetInt(StoreKeys::Missile, levels.missile);
    prefs.SetInt(StoreKeys::Speed, levels.speed);
    prefs.SetInt(StoreKeys::Handling, levels.handling);
    prefs.SetInt(StoreKeys::Armor, levels.armor);
}
