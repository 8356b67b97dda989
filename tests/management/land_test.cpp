/*
 * Checks a land's people statistics, its purchasable operations and how these survive a restart,
 * on the small map of the shared fixture. Store keys and presence flags are set before Load, which
 * reads them; Buy then runs an offered action, Play lets its time pass, and the results are read
 * from the land, the company balance and the store. Setting an operation's duration to zero makes
 * it act inside the purchase, which spares a test the playing time. Random shares are checked as
 * ranges, fixed formulas as exact or near values.
 */
#include "platform/prefs.h"
#include "progress/global_functions.h"
#include "tests/management/map_fixture.h"

#include <gtest/gtest.h>

namespace {

// Positions in the option list of a land where the player is present and the rival is not banned.
// Before an ambassador is hired, index 0 is the hiring itself, so these values only hold after
// that.
enum Option { kFunds = 0, kAwareness = 1, kProtest = 2 };

struct LandTest : MapTest {
    // The presence flags of both lands have to be stored before the load, since that is when the
    // lands pick them up.
    void LoadWithAmbassadors() {
        GlobalFunctions::EstablishOvela(0);
        GlobalFunctions::EstablishOvela(1);
        Load();
    }
    // Yields -1 for an absent key, which lets a test tell "never written" from a stored 0.
    int Stored(const char* prefix, int index) {
        return engine.prefs().GetInt(prefix + std::to_string(index), -1);
    }
};

// The statistics at 0, 1 and 2 are consumers, against and undecided. A stored value wins over the
// scene's: Southland shows 44 against instead of 25, while Northland, with nothing stored, keeps
// its 30 consumers.
TEST_F(LandTest, StatisticsStartFromTheSceneOrTheStore) {
    engine.prefs().SetInt("Against1", 44);
    Load();
    ASSERT_EQ(north().GetStats().size(), 4u);
    EXPECT_EQ(north().GetStats()[0].StatValue(), 30);
    EXPECT_EQ(north().GetStats()[3].StatValue(), 0);
    EXPECT_EQ(south().GetStats()[1].StatValue(), 44);
    // Compares addresses: consumers() has to be the very entry in the list, so a change through
    // one is seen through the other.
    EXPECT_EQ(&north().consumers(), &north().GetStats()[0]);
}

TEST_F(LandTest, OffersHiringUntilPresentThenTheOperations) {
    Load();
    EXPECT_EQ(OptionCount(north()), 1u);
    ASSERT_TRUE(Buy(north(), 0));
    EXPECT_EQ(OptionCount(north()), 3u);
}

TEST_F(LandTest, AnExactBalanceStartsAnOperationOneLessDoesNot) {
    LoadWithAmbassadors();
    // Drains the balance to exactly 99, a loss of 5000 - 99 = 4901 with the fixture's start value.
    ovela().TakeLoss(static_cast<std::uint32_t>(ovela().bankBalance() - 99));
    ASSERT_EQ(ovela().bankBalance(), 99);
    // Buy returns true whenever the option is offered, even if the action then refuses for lack of
    // money, so the refusal is read from the balance, the stored operation and the options still
    // on offer.
    Buy(north(), kFunds);  // costs 100
    EXPECT_EQ(ovela().bankBalance(), 99);
    EXPECT_EQ(GlobalFunctions::GetLastOperation(0), "");
    EXPECT_EQ(OptionCount(north()), 3u);

    ovela().TakeProfit(1);
    Buy(north(), kFunds);
    EXPECT_EQ(ovela().bankBalance(), 0);
    EXPECT_EQ(GlobalFunctions::GetLastOperation(0), "Funds");
    EXPECT_FALSE(north().GetOptions().has_value()) << "the panel shows the progress instead";
}

// The profit is price x (10 x against) x 0.003, cut to whole money: 1000 x 300 x 0.003 = 900, and
// 1234 x 250 x 0.003 = 925.5, paid as 925. Each operation also costs 100, hence the 200.
TEST_F(LandTest, FundRaisingPaysItsWorkedValues) {
    LoadWithAmbassadors();
    const int before = ovela().bankBalance();
    Buy(north(), kFunds);  // cost 1000, 30 against: 900
    Buy(south(), kFunds);  // cost 1234, 25 against: 925
    // One second more than the 60 an operation lasts, so both have finished.
    Play(61);
    EXPECT_EQ(ovela().bankBalance(), before - 200 + 900 + 925);
    EXPECT_EQ(GlobalFunctions::GetLastOperation(0), "");
    EXPECT_EQ(GlobalFunctions::GetLastOperation(1), "")
        << "two lands run their operations side by side";
}

// Fund raising multiplies the price by ten times the people against before
// the 0.3 %: in 32 bits the product of a dear land overflows.
TEST_F(LandTest, FundRaisingInADearLandDoesNotOverflow) {
    LoadWithAmbassadors();
    // 10,000,000 x 1000 is 10^10, far above the 32-bit limit of about 2.1 x 10^9, although the
    // final profit of 30,000,000 fits easily.
    north().branchCost = 10'000'000;
    north().startAgnstWhling = 100;  // 10,000,000 x 1000 x 0.003
    north().fundRaising = {100, 0};
    const int before = ovela().bankBalance();
    Buy(north(), kFunds);
    // The tolerance leaves room for floating-point rounding; a float near 30 million can only move
    // in steps of 2.
    EXPECT_NEAR(ovela().bankBalance(), before - 100 + 30'000'000, 4);
}

// Each campaign wins 20-50 % of the undecided and 10-20 % of the consumers,
// each share cut to whole people.
TEST_F(LandTest, AnAwarenessCampaignWinsItsShareOfTheUndecidedAndTheConsumers) {
    engine.prefs().SetInt("Ignorant0", 100);
    engine.prefs().SetInt("Consumers0", 100);
    engine.prefs().SetInt("Against0", 0);
    LoadWithAmbassadors();
    // Free as well as instant, so eight campaigns in a row neither run out of money nor need Play.
    north().awarenessCmpn = {0, 0};  // acts as it starts
    const auto& stats = north().GetStats();
    for (int campaign = 0; campaign < 8; ++campaign) {
        // Copied as plain numbers before buying, because stats refers to the live list that the
        // campaign changes.
        const int undecided = stats[2].StatValue();
        const int consumers = stats[0].StatValue();
        const int against = stats[1].StatValue();
        ASSERT_TRUE(Buy(north(), kAwareness));
        const int won = undecided - stats[2].StatValue();
        const int converted = consumers - stats[0].StatValue();
        // Integer division gives the same cut to whole people: 100 undecided allow 20 to 50, and 7
        // undecided allow 1 to 3.
        EXPECT_GE(won, undecided / 5) << campaign;
        EXPECT_LE(won, undecided / 2) << campaign;
        EXPECT_GE(converted, consumers / 10) << campaign;
        EXPECT_LE(converted, consumers / 5) << campaign;
        EXPECT_EQ(stats[1].StatValue(), against + won + converted) << campaign;
    }
}

// Starts from 30 consumers, 30 against and nobody undecided, a total of 60. Losing 10-20 % leaves
// 24 to 27 consumers, and those who left must turn up among the people against.
TEST_F(LandTest, AnAwarenessCampaignMovesPeopleAndKeepsTheTotal) {
    engine.prefs().SetInt("Ignorant0", 0);
    LoadWithAmbassadors();
    Buy(north(), kAwareness);
    Play(121);
    const auto& stats = north().GetStats();
    EXPECT_EQ(stats[2].StatValue(), 0);
    EXPECT_LT(stats[0].StatValue(), 30) << "consumers still move to against with no one undecided";
    EXPECT_EQ(stats[0].StatValue() + stats[1].StatValue() + stats[2].StatValue(), 60);
    EXPECT_EQ(Stored("Against", 0), stats[1].StatValue());
    EXPECT_EQ(Stored("Consumers", 0), stats[0].StatValue());
}

// With 95 stored, even the smallest gain of 15 reaches 110 and bans the rival; with 90 and few
// people against, the sum stays under 100. The ban adds 300 to the 7 gems already there, and the
// pressure is stored in both cases.
TEST_F(LandTest, AProtestReachingOneHundredBansTheRival) {
    const struct {
        int pressure;
        bool banned;
    } cases[] = {{95, true}, {90, false}};  // 30 against adds 15 to 24; 10 against below
    for (const auto& c : cases) {
        engine.Restart();
        engine.prefs().DeleteAll();
        engine.prefs().SetInt("Pressure0", c.pressure);
        engine.prefs().SetInt("Against0", c.pressure == 95 ? 30 : 10);
        engine.prefs().SetInt("Gems", 7);
        LoadWithAmbassadors();
        Buy(north(), kProtest);
        Play(91);
        EXPECT_EQ(north().ZOVDemolished, c.banned) << c.pressure;
        EXPECT_EQ(GlobalFunctions::IsZOVDemolished(0), c.banned);
        EXPECT_EQ(engine.prefs().GetInt("Gems"), c.banned ? 7 + 300 : 7);
        EXPECT_EQ(GlobalFunctions::GetTotalZOROBanScore(), c.banned ? 300 : 0);
        EXPECT_EQ(OptionCount(north()), c.banned ? 2u : 3u) << "no protest action after a ban";
        EXPECT_GT(Stored("Pressure", 0), c.pressure);
    }
    // The ban of the first case was stored: a reload offers no protest there.
    engine.Restart();
    engine.prefs().DeleteAll();
    GlobalFunctions::DemolishZOV(0);
    LoadWithAmbassadors();
    EXPECT_EQ(OptionCount(north()), 2u);
}

TEST_F(LandTest, AnOperationResumesWithTheRealTimeThatPassed) {
    LoadWithAmbassadors();
    Buy(north(), kAwareness);  // 120 s
    engine.Restart(50.0);
    // 120 - 50 leaves 70, and the first frame takes a little more, so cutting to whole seconds
    // gives 69.
    Load();
    // 120 s less the 50 closed and the load's first frame, cut to whole seconds.
    EXPECT_EQ(north().remainingSeconds, 69.0f);
    EXPECT_EQ(north().currOperation.operationTime, 120);

    // Longer than the 69 seconds left, so the campaign ends while the game is closed and its
    // effect is applied at the next start.
    engine.Restart(200.0);
    ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
    // Applied during the land's start-up, on the first frame.
    engine.Frames();
    EXPECT_LE(north().remainingSeconds, 0.0f);
    EXPECT_EQ(GlobalFunctions::GetLastOperation(0), "");
    EXPECT_NE(Stored("Against", 0), -1) << "the campaign's effect was stored";
}

// Saves hold the running operation by these words, so a renamed one would
// drop every operation running when the game was updated.
TEST_F(LandTest, EachOperationIsStoredUnderItsSavedWordAndResumesFromIt) {
    const struct {
        Option option;
        const char* saved;
        int duration;
    } cases[] = {{kFunds, "Funds", 60}, {kAwareness, "Awareness", 120}, {kProtest, "Protest", 90}};
    // The store is wiped for each case, so only the operation just bought can be resumed. For
    // Funds, 60 - 10 less the first frame is 49 and a fraction, cut to 49.
    for (const auto& c : cases) {
        engine.Restart();
        engine.prefs().DeleteAll();
        LoadWithAmbassadors();
        Buy(north(), c.option);
        EXPECT_EQ(GlobalFunctions::GetLastOperation(0), c.saved);
        engine.Restart(10.0);
        Load();
        EXPECT_EQ(north().currOperation.operationTime, c.duration) << c.saved;
        EXPECT_EQ(north().remainingSeconds, static_cast<float>(c.duration - 11))
            << c.saved << ": the 10 s closed and the first frame, cut to whole seconds";
    }
}

// An unknown word must not leave the land busy: no time remains, the name is empty and the three
// actions are on offer.
TEST_F(LandTest, AStoredOperationThatIsNoneOfTheThreeIsNoOperation) {
    GlobalFunctions::SetLastOperation("Dance", 0);
    LoadWithAmbassadors();
    EXPECT_EQ(north().remainingSeconds, 0.0f);
    EXPECT_EQ(north().currOperation.name, "");
    EXPECT_EQ(OptionCount(north()), 3u);
}

TEST_F(LandTest, CancellingKeepsTheMoneySpentAndOffersTheActionsAgain) {
    LoadWithAmbassadors();
    const int before = ovela().bankBalance();
    Buy(north(), kAwareness);
    Play(5);
    north().CancelOperations();
    EXPECT_EQ(ovela().bankBalance(), before - 200);
    EXPECT_EQ(GlobalFunctions::GetLastOperation(0), "");
    EXPECT_EQ(OptionCount(north()), 3u);
    // Runs past the campaign's 120 seconds, so an operation that was still ticking would have
    // written its result by now.
    Play(200);
    EXPECT_EQ(Stored("Against", 0), -1) << "a cancelled campaign has no effect";
}

// The order is effect, then operationStarted, then price: 5000 + 900 = 5900 when the listener runs
// and 5800 afterwards. A listener that reads the balance therefore sees it before the charge.
TEST_F(LandTest, AZeroLengthOperationActsInsideItsStartBeforeThePriceIsTaken) {
    LoadWithAmbassadors();
    north().fundRaising = {100, 0};
    std::vector<int> balanceWhenStarted;
    north().operationStarted.AddListener(
        [&] { balanceWhenStarted.push_back(ovela().bankBalance()); });
    const int before = ovela().bankBalance();
    Buy(north(), kFunds);
    ASSERT_EQ(balanceWhenStarted.size(), 1u);
    EXPECT_EQ(balanceWhenStarted[0], before + 900) << "profit in, price not yet out";
    EXPECT_EQ(ovela().bankBalance(), before + 900 - 100);
}

// Needs no ambassador, since this is the rival's move. Those who leave the undecided are added to
// the consumers one for one, and the new count is stored.
TEST_F(LandTest, TheRivalsMarketingMovesUndecidedPeopleToConsumers) {
    engine.prefs().SetInt("Ignorant0", 100);
    Load();
    north().StartZOVMarketing();  // 1 or 2 of 100 undecided
    const int moved = 100 - north().GetStats()[2].StatValue();
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, 2);
    EXPECT_EQ(north().consumers().StatValue(), 30 + moved);
    EXPECT_EQ(Stored("Consumers", 0), 30 + moved);
}

}  // namespace
