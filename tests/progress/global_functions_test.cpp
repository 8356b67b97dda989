/*
 * Pins what GlobalFunctions reads and writes in the player's store: the defaults of missing keys,
 * the key texts, and the arithmetic on counters, timers and the ban score. The store tests go
 * through the test engine, which supplies both the store and a wall clock that moves when a test
 * advances it, so elapsed times are exact and need no waiting. A typical test writes through one
 * function, then checks the raw key in the store or reads back through the matching getter. Loops
 * over cases wipe the store where a leftover key would falsify the next case. The last two tests
 * cover pure angle and distance maths and need no engine.
 */
#include "progress/global_functions.h"

#include "platform/math.h"
#include "platform/prefs.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The store is a reference into the engine, so the engine must stay declared above it: members are
// initialised in declaration order.
struct GlobalFunctionsTest : ::testing::Test {
    TestEngine engine;
    Prefs& store = engine.prefs();
};

// A missing population reads as -5, not 0, so a region never written can be told from one whose
// whales are gone. Progress starts at 1 and reserves at 100.
TEST_F(GlobalFunctionsTest, ReadersOfAnEmptyStoreGetTheTableDefaults) {
    struct Case {
        const char* reader;
        std::function<int()> read;
        int expected;
    };
    // A plain function pointer fits where the reader takes no argument; the population reader
    // needs a region index, so a lambda binds it.
    const Case cases[] = {
        {"GetWhalePopulation", [] { return GlobalFunctions::GetWhalePopulation(3); }, -5},
        {"GetWhaleReserves", &GlobalFunctions::GetWhaleReserves, 100},
        {"GetProgress", &GlobalFunctions::GetProgress, 1},
        {"GetWhalesSaved", &GlobalFunctions::GetWhalesSaved, 0},
        {"GetWhalesLost", &GlobalFunctions::GetWhalesLost, 0},
        {"GetZORODamage", &GlobalFunctions::GetZORODamage, 0},
        {"GetTotalZOROBanScore", &GlobalFunctions::GetTotalZOROBanScore, 0},
        {"GetZOROBanTimeScore", &GlobalFunctions::GetZOROBanTimeScore, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.reader;
    EXPECT_EQ(GlobalFunctions::GetLastOperation(3), "");
}

// The key names are shared with every other reader of the store, so a writer
// must hit exactly the key and value of the table.
TEST_F(GlobalFunctionsTest, WritersUseTheTableKeys) {
    // The expected value is what one write leaves in an empty store, so it includes the default:
    // progress goes from 1 to 2, while the totals start at 0 and end at the amount added.
    struct Case {
        std::function<void()> write;
        const char* key;
        int expected;
    };
    // Demolishing writes the separate ZOVBanned key and does not store a 0 under ZOVPresence; the
    // single-entry check below would catch a write to both.
    const Case cases[] = {
        {[] { GlobalFunctions::ChangeWhalePopulation(3, 42); }, "Whales3", 42},
        {[] { GlobalFunctions::EstablishZOV(12); }, "ZOVPresence12", 1},
        {[] { GlobalFunctions::DemolishZOV(0); }, "ZOVBanned0", 1},
        {[] { GlobalFunctions::EstablishOvela(7); }, "OvelaPresence7", 1},
        {[] { GlobalFunctions::SetWhaleReserves(321); }, "WhaleReserves", 321},
        {[] { GlobalFunctions::IncreaseProgressLevel(); }, "Progress", 2},
        {[] { GlobalFunctions::AddWhalesSaved(4); }, "TotalWhalesSaved", 4},
        {[] { GlobalFunctions::AddWhalesLost(5); }, "TotalWhalesLost", 5},
        {[] { GlobalFunctions::AddZORODamage(6); }, "TotalZORODamage", 6},
        {[] { GlobalFunctions::AddTotalZOROBanScore(7); }, "TotalZOROBanScore", 7},
        {[] { GlobalFunctions::RegisterRanger(); }, "RangerRegistered", 1},
    };
    for (const Case& c : cases) {
        // Without the wipe the entry count would include the keys of earlier cases.
        store.DeleteAll();
        c.write();
        EXPECT_EQ(store.FindInt(c.key), c.expected) << c.key;
        EXPECT_EQ(store.Entries().size(), 1u) << c.key << " wrote more than its key";
    }
}

// A flag is true for a stored 1 and nothing else. The values 2 and -1 would pass a mere non-zero
// test, so they are what separates the two readings.
TEST_F(GlobalFunctionsTest, FlagsAreSetOnlyByAStoredOne) {
    struct Flag {
        const char* key;
        std::function<bool()> read;
    };
    const Flag flags[] = {
        {"ZOVPresence4", [] { return GlobalFunctions::IsZOVPresent(4); }},
        {"ZOVBanned4", [] { return GlobalFunctions::IsZOVDemolished(4); }},
        {"OvelaPresence4", [] { return GlobalFunctions::IsOvelaPresent(4); }},
        {"RangerRegistered", &GlobalFunctions::RangerRegistered},
    };
    for (const Flag& flag : flags) {
        store.DeleteAll();
        EXPECT_FALSE(flag.read()) << flag.key << " absent";
        // The 1 comes last, so the false results before it cannot be due to a flag that stays set
        // once seen.
        for (const int stored : {0, 2, -1, 1}) {
            store.SetInt(flag.key, stored);
            EXPECT_EQ(flag.read(), stored == 1) << flag.key << " = " << stored;
        }
    }
}

TEST_F(GlobalFunctionsTest, CountersAddToWhatIsStored) {
    GlobalFunctions::AddWhalesSaved(3);
    GlobalFunctions::AddWhalesSaved(4);
    EXPECT_EQ(GlobalFunctions::GetWhalesSaved(), 7);

    // A negative amount is subtracted without a floor at the old value: 100 - 30 = 70.
    store.SetInt("TotalZORODamage", 100);
    GlobalFunctions::AddZORODamage(-30);
    EXPECT_EQ(GlobalFunctions::GetZORODamage(), 70);

    // Two steps from the default of 1 give 3, so the second call must read what the first one
    // stored.
    GlobalFunctions::IncreaseProgressLevel();
    GlobalFunctions::IncreaseProgressLevel();
    EXPECT_EQ(GlobalFunctions::GetProgress(), 3);
}

// Pairs each setter with its getter and key, so a getter reading a neighbour's key fails: after
// the wipe that key would be absent and the result would be billions of seconds, not 90.
TEST_F(GlobalFunctionsTest, NamedTimersStampAndReadTheirOwnKey) {
    struct Timer {
        const char* key;
        void (*set)();
        float (*elapsed)();
    };
    const Timer timers[] = {
        {"LastFishingTime", &GlobalFunctions::SetLastFishingTime,
         &GlobalFunctions::GetRemainingFishingTime},
        {"LastBranchTime", &GlobalFunctions::SetLastBrnchCreationTime,
         &GlobalFunctions::GetRemainingBranchTime},
        {"LastMarketingTime", &GlobalFunctions::SetLastMarketingTime,
         &GlobalFunctions::GetRemainingMarketingTime},
        {"LastSpotTime", &GlobalFunctions::SetLastNewSpotTime,
         &GlobalFunctions::GetRemainingNewSpotTime},
        {"LastMonthTime", &GlobalFunctions::SetLastMnthTime,
         &GlobalFunctions::GetRemainingMnthTime},
    };
    for (const Timer& timer : timers) {
        store.DeleteAll();
        timer.set();
        // Stops before the elapsed check, which would otherwise report a huge number and hide that
        // the key was not written.
        ASSERT_TRUE(store.FindString(timer.key)) << timer.key;
        engine.AdvanceWallClock(90.0);
        EXPECT_FLOAT_EQ(timer.elapsed(), 90.0f) << timer.key;
        // The named getter and the generic one given the same key must agree.
        EXPECT_FLOAT_EQ(GlobalFunctions::GetRemainingTime(timer.key), 90.0f) << timer.key;
    }
}

TEST_F(GlobalFunctionsTest, ClearingAnOperationStillStampsItsTime) {
    GlobalFunctions::SetLastOperation("Protest", 5);
    engine.AdvanceWallClock(600.0);
    EXPECT_EQ(GlobalFunctions::GetLastOperation(5), "Protest");
    EXPECT_FLOAT_EQ(GlobalFunctions::GetOvelaOpTime(5), 600.0f);

    // An empty name is stored as an empty string, not deleted, and the time stamp is renewed: the
    // elapsed time falls from 600 back to 0.
    GlobalFunctions::SetLastOperation("", 5);
    EXPECT_EQ(store.FindString("Operation5"), "");
    EXPECT_FLOAT_EQ(GlobalFunctions::GetOvelaOpTime(5), 0.0f);
    // The neighbouring region stays untouched.
    EXPECT_FALSE(store.HasKey("Operation6"));
}

TEST_F(GlobalFunctionsTest, GameStartTimeIsWrittenOnce) {
    GlobalFunctions::SetGameStartTime();
    const auto first = store.FindString("GameStartTime");
    ASSERT_TRUE(first);
    // The hour makes a second stamp differ from the first; with the clock standing still a rewrite
    // would go unnoticed.
    engine.AdvanceWallClock(3600.0);
    GlobalFunctions::SetGameStartTime();
    EXPECT_EQ(store.FindString("GameStartTime"), first);
}

TEST_F(GlobalFunctionsTest, BanScoreIsTwiceTheTotalPerHourPlayedTruncated) {
    GlobalFunctions::SetGameStartTime();
    GlobalFunctions::AddTotalZOROBanScore(10);
    // The rate is 2 * 10 / 3 = 6.67, and truncation gives 6 where rounding would give 7.
    engine.AdvanceWallClock(3 * 3600.0);
    GlobalFunctions::SetZOROBanTimeScore();
    EXPECT_EQ(GlobalFunctions::GetZOROBanTimeScore(), 6);  // 20 / 3 h

    // With no start stamp play counts from year 1, so the rate is 0.
    store.DeleteAll();
    // Twice 1000 spread over some 17.75 million hours is far below 1 and truncates to 0.
    GlobalFunctions::AddTotalZOROBanScore(1000);
    GlobalFunctions::SetZOROBanTimeScore();
    EXPECT_EQ(store.FindInt("ZOROBanTimeScore"), 0);
}

// Right after the first start the hours played are zero or tiny; the rate then
// counts one hour instead of dividing by next to nothing.
TEST_F(GlobalFunctionsTest, BanScoreCountsAtLeastOneHourPlayed) {
    GlobalFunctions::AddTotalZOROBanScore(50);
    GlobalFunctions::SetGameStartTime();
    const struct {
        double advanceSeconds;  // wall clock moved before this case
        int expected;
    } cases[] = {
        {0.0, 100},        // no time played at all
        {0.0001, 100},     // a fraction of a second
        {1800.0, 100},     // half an hour still counts as one
        {3 * 3600.0, 28},  // 100 per 3.5 h, truncated
    };
    // The advances add up because the start stamp is never renewed. By the last case 0.0001 + 1800
    // + 10800 seconds have passed, about 3.5 hours, and 100 / 3.5 = 28.57 truncates to 28.
    for (const auto& c : cases) {
        engine.AdvanceWallClock(c.advanceSeconds);
        GlobalFunctions::SetZOROBanTimeScore();
        EXPECT_EQ(GlobalFunctions::GetZOROBanTimeScore(), c.expected) << c.advanceSeconds;
    }
}

// The stamp is taken at +7200 s and read at +3600 s, so the hours played come out as -1. The
// one-hour minimum covers that too and gives 2 * 20 / 1 = 40, not a negative score.
TEST_F(GlobalFunctionsTest, BanScoreWithTheClockSetBackCountsOneHour) {
    engine.AdvanceWallClock(7200.0);
    GlobalFunctions::SetGameStartTime();
    engine.AdvanceWallClock(-3600.0);  // the start stamp now lies in the future
    GlobalFunctions::AddTotalZOROBanScore(20);
    GlobalFunctions::SetZOROBanTimeScore();
    EXPECT_EQ(GlobalFunctions::GetZOROBanTimeScore(), 40);
}

TEST_F(GlobalFunctionsTest, BanScoreIsClampedToWhatTheStoreHolds) {
    GlobalFunctions::SetGameStartTime();
    // No time has passed, so the divisor is one hour and the full 4294967294 reaches the clamp.
    GlobalFunctions::AddTotalZOROBanScore(2147483647);  // twice this overflows 32 bits
    GlobalFunctions::SetZOROBanTimeScore();
    EXPECT_EQ(GlobalFunctions::GetZOROBanTimeScore(), 2147483647);
}

// Both ends of the range are kept with their sign: 540 becomes 180 and -540 becomes -180. Several
// turns are removed at once, as in 725 - 720 = 5.
TEST(Wrap180, BringsAnglesIntoHalfTurns) {
    const struct {
        float angle;
        float expected;
    } cases[] = {
        {0.0f, 0.0f},      {179.5f, 179.5f},  {180.0f, 180.0f}, {-180.0f, -180.0f},
        {190.0f, -170.0f}, {-190.0f, 170.0f}, {540.0f, 180.0f}, {-540.0f, -180.0f},
        {360.0f, 0.0f},    {725.0f, 5.0f},    {-725.0f, -5.0f}, {359.0f, -1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GlobalFunctions::Wrap180(c.angle), c.expected) << c.angle;
    }
}

// The distance is |dx| + |dz|, not the straight line: the first case gives 3 + 4 = 7 where the
// straight line would be 5. Swapping the points changes nothing.
TEST(DistanceOnHorizontalPlane, SumsTheHorizontalDifferencesAndIgnoresHeight) {
    const struct {
        Vector3 a;
        Vector3 b;
        float expected;
    } cases[] = {
        {{0, 5, 0}, {3, -2, 4}, 7.0f},
        {{3, -2, 4}, {0, 5, 0}, 7.0f},
        {{1, 0, 1}, {1, 100, 1}, 0.0f},
        {{-2, 0, 3}, {2, 0, -3}, 10.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GlobalFunctions::DistanceOnHorizontalPlane(c.a, c.b), c.expected)
            << c.a.x << "," << c.a.z << " to " << c.b.x << "," << c.b.z;
    }
}

}  // namespace
