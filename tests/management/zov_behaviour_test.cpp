/*
 * Each test runs the rival in a loaded map, frame by frame, and reads the outcome from its
 * branches, whaling zones, balance and saved preferences. The timers are steered through the
 * store: a missing time key counts as due, while a key stamped with the present time keeps that
 * timer quiet for the hour-long interval. So a test stamps the timers it does not want, seeds the
 * store and only then calls Load(), which already runs the first frame. An action that is refused
 * leaves its key unset and is tried again on the next frame.
 */
#include "platform/prefs.h"
#include "progress/global_functions.h"
#include "tests/management/map_fixture.h"

#include <gtest/gtest.h>

namespace {

// The rival with real timers: every interval an hour unless a test says otherwise.
struct ZovBehaviourTest : MapTest {
    void SetUp() override {
        MapTest::SetUp();
        // Has to be in place before a test calls Load(), since the timers take part from the first
        // frame.
        map_fixture::zovInterval = 3600.0f;
    }
    // The interval is a global that outlives the fixture, so it goes back to a length no test will
    // reach.
    void TearDown() override { map_fixture::zovInterval = 1e12f; }
};

TEST_F(ZovBehaviourTest, OnAFreshStoreEveryTimerFiresOnTheFirstFrame) {
    map_fixture::zovStart = 6000;  // a third is 2000: both lands and both oceans are affordable
    Load();
    // Another global: put back once the scene has been built, so later tests start with the usual
    // balance.
    map_fixture::zovStart = 3000;
    EXPECT_EQ(zov().Branches().size(), 1u) << "one branch in a random land";
    ASSERT_EQ(zov().WhalingZones().size(), 1u);
    EXPECT_EQ(zov().WhalingZones()[0].get(), &west())
        << "the first ocean until the first tutorial is done";
    for (const char* key : {"LastBranchTime", "LastSpotTime", "LastMonthTime"}) {
        EXPECT_TRUE(engine.prefs().HasKey(key)) << key;
    }
    EXPECT_FALSE(engine.prefs().HasKey("LastFishingTime")) << "no zone when the hunt was tried";
    engine.Frames();
    EXPECT_TRUE(west().HuntRunning()) << "the hunt starts on the frame after the claim";
    EXPECT_TRUE(engine.prefs().HasKey("LastFishingTime"));
}

TEST_F(ZovBehaviourTest, ABranchCostsAtMostAThirdOfTheBalance) {
    // The third is a whole-number division: 2999 / 3 = 999, so a cost of 999 opens and 1000 does
    // not. The negative rows guard the mixed types: -3 / 3 = -1 would turn into 4294967295 if
    // compared as unsigned, and any cost would look affordable.
    const struct {
        int balance;
        std::uint32_t cost;
        bool opens;
    } cases[] = {{2999, 999, true}, {2999, 1000, false}, {-3000, 0, false}, {-3, 1, false}};
    for (const auto& c : cases) {
        // Branches and time stamps of the previous case must not reach the next one.
        engine.Restart();
        engine.prefs().DeleteAll();
        engine.prefs().SetInt("ZOV", c.balance);
        // Only the fishing and branch timers may act.
        for (const char* key : {"LastSpotTime", "LastMonthTime", "LastMarketingTime"})
            GlobalFunctions::SetLastTime(key);
        Load();
        // The lands exist only after Load(). The branch timer was left due, so the five frames
        // retry with these costs.
        north().branchCost = c.cost;
        south().branchCost = c.cost;
        engine.Frames(5);
        EXPECT_EQ(zov().Branches().size(), c.opens ? 1u : 0u) << c.balance << " vs " << c.cost;
    }
}

// A refused branch is retried every frame from the lands active at that frame,
// however long the retries have gone on.
TEST_F(ZovBehaviourTest, RetriedBranchesDrawOnlyFromTheLandsActiveNow) {
    // A third of 2999 is 999, so 5000 is refused and 999 just passes. LastBranchTime is not
    // stamped, which keeps the timer due.
    engine.prefs().SetInt("ZOV", 2999);
    for (const char* key : {"LastSpotTime", "LastMonthTime", "LastMarketingTime"})
        GlobalFunctions::SetLastTime(key);
    Load();
    Land& land = north();  // found by name among the active objects only
    land.branchCost = 5000;
    south().branchCost = 5000;
    engine.Frames(5);
    ASSERT_TRUE(zov().Branches().empty()) << "both refused";

    // North is now affordable and south is not, so being switched off is the one thing that keeps
    // north from opening.
    land.branchCost = 999;
    land.gameObject().SetActive(false);
    engine.Frames(30);
    EXPECT_TRUE(zov().Branches().empty()) << "a switched-off land is never drawn";

    land.gameObject().SetActive(true);
    // The draw is random and may hit the unaffordable south, so many frames are given for north to
    // come up.
    engine.Frames(30);
    ASSERT_EQ(zov().Branches().size(), 1u) << "switched on again, it is drawn again";
    EXPECT_EQ(zov().Branches()[0].get(), &land);
}

TEST_F(ZovBehaviourTest, TheMonthlySettlementFollowsItsWorkedValues) {
    for (const char* key :
         {"LastSpotTime", "LastBranchTime", "LastFishingTime", "LastMarketingTime"}) {
        // With every timer quiet, just the direct calls below settle a month.
        GlobalFunctions::SetLastTime(key);
    }
    GlobalFunctions::SetLastMnthTime();
    Load();
    zov().RegisterMarket(north());  // 30 consumers at 1000
    zov().RegisterMarket(south());  // 25 consumers at 1234
    const int before = zov().bankBalance();
    zov().CalculateMonthlyProfit();  // stock 100 covers both: 150 + 154
    EXPECT_EQ(zov().bankBalance(), before + 150 + 154);
    EXPECT_EQ(zov().WhaleReserves(), 100 - 30 - 25);
    EXPECT_EQ(engine.prefs().GetInt("WhaleReserves"), 100 - 30 - 25)
        << "a game closed before the next hunt keeps the sale";

    zov().CalculateMonthlyProfit();  // 45 left: north sells (15 left), south falls short: -123
    // The 304 is the first month's 150 + 154. A market that falls short takes nothing from the
    // stock, so 15 remain, and the running gain is 304 + 150 - 123 = 331.
    EXPECT_EQ(zov().bankBalance(), before + 304 + 150 - 123);

    south().DemolishZOV();
    zov().CalculateMonthlyProfit();  // 15 left: both short, the banned one still pays
    EXPECT_EQ(zov().bankBalance(), before + 331 - 100 - 123);
}

TEST_F(ZovBehaviourTest, AWeekClosedFiresEachTimerOnce) {
    map_fixture::zovStart = 6000;
    Load();
    const int branchesAfterFirstDay = static_cast<int>(zov().Branches().size());
    // Closed for 168 intervals of an hour; missed intervals are not made up one by one.
    engine.Restart(7 * 24 * 3600.0);
    Load();
    map_fixture::zovStart = 3000;
    ASSERT_EQ(branchesAfterFirstDay, 1) << "the other land is left for the week's branch";
    engine.Frames(10);
    EXPECT_EQ(static_cast<int>(zov().Branches().size()), branchesAfterFirstDay + 1)
        << "one new branch for the whole week";
}

TEST_F(ZovBehaviourTest, MarketingRunsOnlyWhileABranchIsOpen) {
    for (const char* key : {"LastSpotTime", "LastBranchTime", "LastFishingTime", "LastMonthTime"}) {
        GlobalFunctions::SetLastTime(key);
    }
    // Gives the first land 100 undecided people, the number the last check compares with.
    engine.prefs().SetInt("Ignorant0", 100);
    Load();
    EXPECT_FALSE(engine.prefs().HasKey("LastMarketingTime"))
        << "no branch: the timer stays expired";
    zov().RegisterMarket(north());
    engine.Frames();
    EXPECT_TRUE(engine.prefs().HasKey("LastMarketingTime"));
    EXPECT_LT(north().GetStats()[2].StatValue(), 100)
        << "marketing reached the branch's undecided people";
}

// Only the hunt's timer comes due; the others were stamped just now.
struct ZovHuntTest : ZovBehaviourTest {
    // The stamps must be stored before Load(), or its first frame would let the other timers act.
    // LastFishingTime is left out, so the hunt stays due until a test registers a zone.
    void SetUp() override {
        ZovBehaviourTest::SetUp();
        for (const char* key :
             {"LastSpotTime", "LastBranchTime", "LastMonthTime", "LastMarketingTime"})
            GlobalFunctions::SetLastTime(key);
        Load();
    }
};

TEST_F(ZovHuntTest, ARefusedStartMovesTheRotationOnToTheNextOcean) {
    east().SetWhalePopulation(1);  // too few to hunt
    // Registration order sets the rotation: east is tried first, then west.
    zov().RegisterWhalingSpot(east());
    zov().RegisterWhalingSpot(west());
    engine.Frames();
    EXPECT_FALSE(east().HuntRunning());
    EXPECT_FALSE(engine.prefs().HasKey("LastFishingTime")) << "a refused start stays due";
    engine.Frames();
    EXPECT_TRUE(west().HuntRunning()) << "the next frame tries the next ocean";
}

TEST_F(ZovHuntTest, AHuntAddsToTheStockOnlyForGroundsTheRivalIsNotBannedFrom) {
    zov().RegisterWhalingSpot(west());
    zov().RegisterWhalingSpot(east());
    // Both grounds stay registered, so the banned one would show up in the total if it were
    // counted.
    east().DemolishZOV();
    engine.Frames();
    ASSERT_TRUE(west().HuntRunning());
    EXPECT_EQ(zov().WhaleReserves(), 100 + 10 * 10) << "ten whales' worth from the open ground";
    EXPECT_EQ(engine.prefs().GetInt("WhaleReserves"), 100 + 10 * 10);
}

TEST_F(ZovBehaviourTest, ABranchOpensOnlyWhereTheStockCoversTheConsumers) {
    const struct {
        int stock;
        bool opens;
    } cases[] = {{39, false}, {40, true}};
    for (const auto& c : cases) {
        engine.Restart();
        engine.prefs().DeleteAll();
        // No zone can be claimed with the spot timer stamped, so the due hunt has nowhere to run
        // and cannot change the stock.
        for (const char* key : {"LastSpotTime", "LastMonthTime", "LastMarketingTime"})
            GlobalFunctions::SetLastTime(key);
        engine.prefs().SetInt("WhaleReserves", c.stock);
        engine.prefs().SetInt("Consumers0", 40);
        engine.prefs().SetInt("Consumers1", 40);
        Load();
        // Both lands affordable, so only the stock decides.
        north().branchCost = 999;
        south().branchCost = 999;
        engine.Frames(5);
        EXPECT_EQ(zov().Branches().size(), c.opens ? 1u : 0u) << "stock " << c.stock;
    }
}

}  // namespace
