#pragma once

#include <array>
#include <string>

// Every key of the progress store. A save outlives the version of the game
// that wrote it, so a key's text never changes once it has shipped: rename the
// constant, never the text.
namespace StoreKeys {

// The first part of a key kept once per region of the map; the region's index
// (its position among its siblings, in plain decimal digits) completes it. A
// type of its own, so a prefix cannot be passed where a whole key belongs.
struct RegionKey {
    const char* prefix;

    std::string For(int regionInd) const { return prefix + std::to_string(regionInd); }
};

// Spent on ship upgrades, earned by bans. Its presence marks a seeded store.
inline constexpr const char* Gems = "Gems";

// A company's balance is stored under the company's name, which also begins
// its entries in the mission ledger.
inline constexpr const char* Ovela = "Ovela";
inline constexpr const char* ZOV = "ZOV";

// Levels of the ship's parts, bought on the map and read by the mission.
inline constexpr const char* MainCannon = "Main Cannon";
inline constexpr const char* SideCannons = "Side Cannons";
inline constexpr const char* RearCannons = "Rear Cannons";
inline constexpr const char* Missile = "Missile";
inline constexpr const char* Speed = "Speed";
inline constexpr const char* Handling = "Handling";
inline constexpr const char* Armor = "Armor";
// The guns start at level 1, the other parts at 0.
inline constexpr std::array Guns{MainCannon, SideCannons, RearCannons};

// Moments, stored as text by StoredTime: the rival's last timed moves, the
// last free coins, and the first start of play.
inline constexpr const char* LastFishingTime = "LastFishingTime";
inline constexpr const char* LastBranchTime = "LastBranchTime";
inline constexpr const char* LastMarketingTime = "LastMarketingTime";
inline constexpr const char* LastSpotTime = "LastSpotTime";
inline constexpr const char* LastMonthTime = "LastMonthTime";
inline constexpr const char* LastFreeCoinsTime = "FreeCoins";
inline constexpr const char* GameStartTime = "GameStartTime";

// The rival's whales in stock.
inline constexpr const char* WhaleReserves = "WhaleReserves";
// Number of the next ocean mission.
inline constexpr const char* Progress = "Progress";
// Running totals the leaderboards report.
inline constexpr const char* TotalWhalesSaved = "TotalWhalesSaved";
inline constexpr const char* TotalWhalesLost = "TotalWhalesLost";
inline constexpr const char* TotalZORODamage = "TotalZORODamage";
inline constexpr const char* TotalZOROBanScore = "TotalZOROBanScore";
inline constexpr const char* ZOROBanTimeScore = "ZOROBanTimeScore";
// 1 once the player signed up as a ranger.
inline constexpr const char* RangerRegistered = "RangerRegistered";
// Local date and time of the last rewarded share, ISO 8601 with the UTC
// offset ("2026-03-01T13:00:00+01:00"); absent until the first one.
inline constexpr const char* PlayDate = "PlayDate";

// The highest share of its win, in percent, the rival has been warned about.
inline constexpr const char* RivalWarnedPercent = "RivalWarned";

// The mission ledger's money entries (a company's name followed by "Loss" or
// "Profit") behind this prefix, kept until the map applies them, so a player
// who quits between the result screen and the map still gets them.
inline constexpr const char* LedgerEntryPrefix = "InField";

// The chosen language file; empty to ask again.
inline constexpr const char* LanguageSet = "LanguageSet";

// Set to 1 when a tutorial has been watched to its end. The map and the
// mission each hold a copy of the gameplay tutorial under the same key, so
// watching either counts for both.
inline constexpr const char* ManagementTutorialDone = "Tutorial1";
inline constexpr const char* AmbassadorTutorialDone = "Tutorial2";
inline constexpr const char* GameplayTutorialDone = "GameplayTutorial";

// Per region: who is present, the whales of an ocean, a land's running
// operation and its four statistics.
inline constexpr RegionKey Whales{"Whales"};
inline constexpr RegionKey ZOVPresence{"ZOVPresence"};
inline constexpr RegionKey ZOVBanned{"ZOVBanned"};
inline constexpr RegionKey OvelaPresence{"OvelaPresence"};
inline constexpr RegionKey Operation{"Operation"};
inline constexpr RegionKey OperationTime{"OperationTime"};
inline constexpr RegionKey Consumers{"Consumers"};
inline constexpr RegionKey Against{"Against"};
inline constexpr RegionKey Ignorant{"Ignorant"};
inline constexpr RegionKey Pressure{"Pressure"};

}  // namespace StoreKeys
