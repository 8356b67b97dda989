/*
 * Compares each listed store key with the literal text that saved games use. Plain keys are
 * compared as they are, and per-region keys are first built by passing an index to For. The
 * expected texts are written out by hand on purpose: deriving them from the constants would let a
 * renamed key pass.
 */
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Saves written by earlier versions hold these exact texts: a changed one
// loses the player's progress without any error.
TEST(StoreKeysTest, EveryKeyKeepsTheTextSavesHold) {
    // The key is a std::string, so constants and the results of For fit the same column and the
    // comparison is by content, not by pointer. Several names differ from their text, such as
    // LastFreeCoinsTime with "FreeCoins" and ManagementTutorialDone with "Tutorial1", so a text
    // must not be adapted to its constant's name. A new key needs a row here, as nothing checks
    // that the list is complete.
    const struct {
        std::string key;
        const char* saved;
    } cases[] = {
        {StoreKeys::Gems, "Gems"},
        {StoreKeys::Ovela, "Ovela"},
        {StoreKeys::ZOV, "ZOV"},
        {StoreKeys::MainCannon, "Main Cannon"},
        {StoreKeys::SideCannons, "Side Cannons"},
        {StoreKeys::RearCannons, "Rear Cannons"},
        {StoreKeys::Missile, "Missile"},
        {StoreKeys::Speed, "Speed"},
        {StoreKeys::Handling, "Handling"},
        {StoreKeys::Armor, "Armor"},
        {StoreKeys::LastFishingTime, "LastFishingTime"},
        {StoreKeys::LastBranchTime, "LastBranchTime"},
        {StoreKeys::LastMarketingTime, "LastMarketingTime"},
        {StoreKeys::LastSpotTime, "LastSpotTime"},
        {StoreKeys::LastMonthTime, "LastMonthTime"},
        {StoreKeys::LastFreeCoinsTime, "FreeCoins"},
        {StoreKeys::GameStartTime, "GameStartTime"},
        {StoreKeys::WhaleReserves, "WhaleReserves"},
        {StoreKeys::Progress, "Progress"},
        {StoreKeys::TotalWhalesSaved, "TotalWhalesSaved"},
        {StoreKeys::TotalWhalesLost, "TotalWhalesLost"},
        {StoreKeys::TotalZORODamage, "TotalZORODamage"},
        {StoreKeys::TotalZOROBanScore, "TotalZOROBanScore"},
        {StoreKeys::ZOROBanTimeScore, "ZOROBanTimeScore"},
        {StoreKeys::RangerRegistered, "RangerRegistered"},
        {StoreKeys::PlayDate, "PlayDate"},
        {StoreKeys::RivalWarnedPercent, "RivalWarned"},
        {StoreKeys::LanguageSet, "LanguageSet"},
        {StoreKeys::ManagementTutorialDone, "Tutorial1"},
        {StoreKeys::AmbassadorTutorialDone, "Tutorial2"},
        {StoreKeys::GameplayTutorialDone, "GameplayTutorial"},
        // A region's keys end in its index in plain decimal digits.
        {StoreKeys::Whales.For(0), "Whales0"},
        {StoreKeys::ZOVPresence.For(12), "ZOVPresence12"},
        {StoreKeys::ZOVBanned.For(3), "ZOVBanned3"},
        {StoreKeys::OvelaPresence.For(3), "OvelaPresence3"},
        {StoreKeys::Operation.For(3), "Operation3"},
        {StoreKeys::OperationTime.For(3), "OperationTime3"},
        {StoreKeys::Consumers.For(3), "Consumers3"},
        {StoreKeys::Against.For(3), "Against3"},
        {StoreKeys::Ignorant.For(3), "Ignorant3"},
        {StoreKeys::Pressure.For(3), "Pressure3"},
    };
    // A mismatch prints both texts, which is enough to find the row.
    for (const auto& c : cases) EXPECT_EQ(c.key, c.saved);
}

}  // namespace
