// Winning and losing a mission: counted once, booked once, in the order the
// player sees it.
#include "mission/game_manager.h"

#include "frontend/localization_manager.h"
#include "frontend/text_keys.h"
#include "mission/death_effect.h"
#include "mission/death_score.h"
#include "mission/result_screen.h"
#include "online/gpgs_ids.h"
#include "online/lb_manager.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/text_format.h"
#include "progress/global_functions.h"
#include "progress/in_field_profit_loss.h"
#include "progress/mission_receipt.h"
#include "tests/mission/mission_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

using GameManagerTest = MissionTest;

// Two whales are registered, so the first death leaves the mission open and the second ends it.
// The panel, the running totals and the in-field ledger are then read one after another, because a
// single decision has to fill all three from the same numbers.
TEST_F(GameManagerTest, TheLastWhaleDyingFailsOnceAndBooksTheWorkedExampleOnce) {
    Health& first = Whale("first");
    Health& last = Whale("last");
    engine.Frames(1);
    // Set after the first frame because a Health fills itself to its maximum when it starts, so an
    // earlier value would be overwritten. 75 of 100 left is the 25 the panel shows below.
    shipHealth.currHealth = 75;
    results->NumZOVDmg = 120;  // three whalers worth 40
    results->NumTreatedWhales = 2;
    first.Die();
    EXPECT_FALSE(manager->decided());
    EXPECT_EQ(Played("WhaleDead"), 0) << "the sound's source is on the hidden panel";

    last.Die();
    EXPECT_TRUE(manager->decided());
    EXPECT_TRUE(results->gameObject().activeSelf());
    EXPECT_EQ(results->ZOVDmgTxt->text, "120");
    EXPECT_EQ(results->WhalesTrtdTxt->text, "2");
    EXPECT_EQ(results->WhalesLostTxt->text, "2");
    EXPECT_EQ(results->ShipDmgTxt->text, "25");
    EXPECT_EQ(results->RsltTxt->text, results->RsltStrng);
    EXPECT_EQ(Played("WhaleDead"), 1) << "played after the panel was shown";
    EXPECT_TRUE(spawner->StopSpawning);

    EXPECT_EQ(GlobalFunctions::GetZORODamage(), 120);
    EXPECT_EQ(GlobalFunctions::GetWhalesSaved(), 2);
    EXPECT_EQ(GlobalFunctions::GetWhalesLost(), 2);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("ZOV"), 120);
    // A treated whale pays 1 and the damage pays a fifth: 2 * 1 + 120 / 5 = 26. The loss on the
    // next line is the two dead whales at 50 each.
    EXPECT_EQ(InFieldProfitLoss::GetProfit("Ovela"), 2 + 24);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("Ovela"), 100);
    EXPECT_EQ(GlobalFunctions::GetProgress(), 1) << "a lost mission leaves the progress";

    // The ship sinking and the area running out afterwards change nothing booked.
    shipHealth.Die();
    // Each of these calls could decide an open mission by itself. Once decided they must fall
    // through without booking, so the totals stay at 120 and 2 rather than doubling, and the panel
    // keeps the 25 it was filled with although the ship has died since.
    manager->FailMission(MissionRule::OutOfArea);
    manager->SucceedMission();
    EXPECT_EQ(manager->decidedBy(), MissionRule::WhalesLost) << "the first rule decided it";
    EXPECT_EQ(GlobalFunctions::GetZORODamage(), 120);
    EXPECT_EQ(GlobalFunctions::GetWhalesLost(), 2);
    EXPECT_EQ(GlobalFunctions::GetProgress(), 1);
    EXPECT_EQ(results->ShipDmgTxt->text, "25");
}

TEST_F(GameManagerTest, TheMoneyOfAResultIsKeptInTheStoreUntilTheMapTakesIt) {
    Health& whale = Whale();
    engine.Frames(1);
    results->NumZOVDmg = 120;
    results->NumTreatedWhales = 2;
    whale.Die();
    // Read by raw key instead of through InFieldProfitLoss, so that the names and the kept values
    // are both pinned. The profit is 2 for the treated whales plus 24 for the damage, and the loss
    // is one whale at 50.
    EXPECT_EQ(engine.prefs().FindInt("InFieldZOVLoss"), 120);
    EXPECT_EQ(engine.prefs().FindInt("InFieldOvelaProfit"), 26);
    EXPECT_EQ(engine.prefs().FindInt("InFieldOvelaLoss"), 50);
}

// The panel says which rule ended the mission, each in its own words.
TEST_F(GameManagerTest, TheResultNamesTheRuleThatDecidedIt) {
    const std::pair<MissionRule, const char*> rules[] = {
        {MissionRule::Won, TextKeys::RuleWon},
        {MissionRule::WhalesLost, TextKeys::RuleWhalesLost},
        {MissionRule::ShipSunk, TextKeys::RuleShipSunk},
        {MissionRule::OutOfArea, TextKeys::RuleOutOfArea},
    };
    // The mapping is static and can be checked for all four rules without playing four missions.
    // The sinking below then shows that a real decision passes its rule on to the label.
    for (const auto& [rule, key] : rules) EXPECT_STREQ(ResultScreen::RuleKey(rule), key);

    engine.Frames(1);
    shipHealth.Die();
    EXPECT_EQ(results->RuleTxt->text, LocalizationManager::Localize(TextKeys::RuleShipSunk));
}

// The money lines of the worked example, bought on the map: the entry, 50 a
// lost whale, a fifth of the damage and 1 a treated whale, kept for the map.
TEST_F(GameManagerTest, TheResultListsTheMoneyItBooksAndKeepsItForTheMap) {
    // The fixture starts with no ocean set. Naming one makes this a mission bought on the map,
    // which is what puts the entry price on the receipt.
    GlobalVals::LastWhaledOcean = 8;
    Health& whale = Whale();
    engine.Frames(1);
    results->NumZOVDmg = 120;
    results->NumTreatedWhales = 2;
    whale.Die();
    EXPECT_EQ(results->EntryPaidTxt->text, "-50");
    EXPECT_EQ(results->LostWhalesCostTxt->text, "-50");
    EXPECT_EQ(results->DamageShareTxt->text, "+24");
    EXPECT_EQ(results->TreatedWhalesPayTxt->text, "+2");
    // -50 entry - 50 for the lost whale + 24 + 2 = -74. The ledger holds 26 - 50 = -24, which is
    // the same sum without the entry, so adding the entry price back makes the two agree.
    EXPECT_EQ(results->MissionNetTxt->text, "-74");
    EXPECT_EQ(InFieldProfitLoss::GetProfit("Ovela") - InFieldProfitLoss::GetLoss("Ovela"),
              -74 + MissionReceipt::kEntryPrice)
        << "the ledger books all but the entry, paid on the map";

    // Take hands the receipt over and clears it, so the second call below finds nothing. The
    // assertion stops the test before an empty optional would be dereferenced.
    const std::optional<MissionReceipt> kept = MissionReceipt::Take();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->ocean, 8);
    EXPECT_EQ(kept->net(), -74);
    EXPECT_FALSE(MissionReceipt::Take().has_value()) << "the map floats it once";
}

TEST(MissionReceipt, AMissionStartedOffTheMapPaidNoEntry) {
    const MissionReceipt receipt = MissionReceipt::Of(0, 0, 0, GlobalVals::kNoOcean);
    EXPECT_EQ(receipt.entryPaid, 0);
    EXPECT_EQ(receipt.net(), 0);
    // The third argument is the number of whales lost and the fourth the ocean. With an ocean
    // given the entry of 50 is due, and three whales at 50 add 150, so the net is -200.
    EXPECT_EQ(MissionReceipt::Of(0, 0, 3, 9).net(), -50 - 150);
}

// The boards are sent the totals as stored, this mission included, once the
// booking has committed: a report made again after a restart says the same.
TEST_F(GameManagerTest, TheBoardsAreSentTheStoredTotalsWithThisMission) {
    LBManager& boards = LBManager::Instance();
    // Signing in is not immediate: frames have to run before Authenticated turns true, and the
    // test stops here if it does not, since the board checks would then mean nothing.
    boards.Authenticate();
    engine.Frames(2);
    ASSERT_TRUE(boards.Authenticated());
    // Something must already be stored, or the total and the mission's own damage would be the
    // same number. 100 before and 120 now must reach the board as 220.
    GlobalFunctions::AddZORODamage(100);  // earlier missions
    Health& whale = Whale();
    engine.Frames(1);
    results->NumZOVDmg = 120;
    results->NumTreatedWhales = 2;
    whale.Die();
    engine.Frames(2);
    // Indexing the map with a board that was never sent yields 0, which differs from each expected
    // value, so a missing report fails the test as a wrong one does.
    std::map<std::string, std::int64_t> best;
    for (const GamesService::BoardScore& score : GamesService::Current().Boards())
        best[score.board] = score.best;
    EXPECT_EQ(best[GPGSIds::leaderboard_damage_done_to_zoro()], 220);
    EXPECT_EQ(best[GPGSIds::leaderboard_whales_lost()], 1);
    EXPECT_EQ(best[GPGSIds::leaderboard_whales_saved()], 2);
    EXPECT_FALSE(engine.prefs().inTransaction());
}

// One way of entering the mission and the ban a win must leave behind. The key ends in the ocean's
// number, so ocean 3 gives ZOVBanned3.
struct WinCase {
    const char* name;
    int lastWhaledOcean;
    const char* bannedKey;  // nullptr: no ocean was set, so none is banned
};

class WinTest : public MissionTest, public ::testing::WithParamInterface<WinCase> {};

// Winning counts the whalers present, not those the spawner still owes. The test then destroys one
// more whaler to show that the decision holds.
TEST_P(WinTest, TheLastWhalerPresentDestroyedWinsOnceAndBansTheOceanPlayed) {
    GlobalVals::LastWhaledOcean = GetParam().lastWhaledOcean;
    Whale();
    Health& escort = Whaler("escort");
    Health& whaler = Whaler("whaler");
    spawner->totalEnemiesToSpawn = 3;  // still to come: they do not count
    engine.Frames(1);
    // A whaler registers in its Start, so the count is right only after the frame above. Without
    // it the first death would be counted against 0 whalers.
    ASSERT_EQ(manager->remainingWhalers, 2);

    escort.Die();
    EXPECT_FALSE(manager->decided());
    whaler.Die();
    EXPECT_TRUE(manager->decided());
    EXPECT_EQ(results->RsltTxt->text, results->RsltStrng);
    EXPECT_EQ(Played("WhalerKilled"), 2);
    // Progress stands at 1 in a fresh ledger, so 2 means exactly one step was booked for the win.
    EXPECT_EQ(GlobalFunctions::GetProgress(), 2);
    EXPECT_FALSE(spawner->StopSpawning) << "only a loss stops the spawner";
    if (const char* banned = GetParam().bannedKey) {
        EXPECT_EQ(engine.prefs().FindInt(banned), 1);
    } else {
        // With rfind started at position 0, the result is 0 only if the key begins with the
        // prefix, so this rules out a ban on any ocean whatever its number.
        for (const Prefs::Entry& entry : engine.prefs().Entries())
            EXPECT_NE(entry.key.rfind("ZOVBanned", 0), 0u) << entry.key;
    }

    // One that arrived later, destroyed after the win: its sound, nothing booked.
    Health& late = Whaler("late");
    // Lets the late whaler's Start subscribe its death to the manager. Without this frame its
    // sound would not play.
    engine.Frames(1);
    // The win was booked with no damage. Changing the panel's figure now makes a second booking
    // visible: the totals would read 500 instead of 0.
    results->NumZOVDmg = 500;
    late.Die();
    EXPECT_EQ(Played("WhalerKilled"), 3);
    EXPECT_EQ(GlobalFunctions::GetProgress(), 2);
    EXPECT_EQ(GlobalFunctions::GetZORODamage(), 0);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("ZOV"), 0);
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(, WinTest,
                         ::testing::Values(WinCase{"FromTheMap", 3, "ZOVBanned3"},
                                           WinCase{"StartedDirectly", GlobalVals::kNoOcean,
                                                   nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

// Its behaviours come first on the object and start before the score would,
// were the score subscribed at its start too.
GameObject& BuildScoredWhaler() {
    GameObject& whaler = GameObject::Create("ScoredWhaler");
    whaler.AddComponent<Health>();
    // Its Start subscribes the manager's WhalerDestroyed to the death, which for the last whaler
    // decides the mission and books the result. The score has to be added before that listener
    // runs.
    whaler.AddComponent<mission_fixture::TestWhaler>();
    whaler.AddComponent<Brinora::DeathEffect>();
    whaler.AddComponent<Brinora::DeathScore>().score = 40;
    return whaler;
}

TEST_F(GameManagerTest, TheWinningWhalersScoreIsInTheResultItWins) {
    // Registers the builder under the name that Load looks up, so both whalers come from one
    // template, as spawned ones do.
    Resources::Register("ScoredWhaler", &BuildScoredWhaler);
    Whale();
    GameObject& first = Instantiate(*Resources::Load("ScoredWhaler"));
    GameObject& last = Instantiate(*Resources::Load("ScoredWhaler"));
    engine.Frames(1);
    first.GetComponent<Health>()->Die();
    engine.Frames(1);
    EXPECT_EQ(results->NumZOVDmg, 40) << "destroyed by its death effect, scored all the same";

    // The order of listeners shows here. Were the win booked before this whaler's own 40 was
    // added, the panel and the ledger would say 40 instead of 80.
    last.GetComponent<Health>()->Die();
    ASSERT_TRUE(manager->decided());
    EXPECT_EQ(results->ZOVDmgTxt->text, "80");
    EXPECT_EQ(GlobalFunctions::GetZORODamage(), 80);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("ZOV"), 80);
}

TEST_F(GameManagerTest, AWhalerEscapingIsReplacedAndCountsTheWhalesItCarries) {
    for (int i = 0; i < 3; ++i) Whale();
    Whaler();
    Whaler();
    // These whalers did not come from the spawner, so its counters are set by hand to match the
    // two at sea with none left to send.
    spawner->enemiesActive = 2;
    spawner->totalEnemiesToSpawn = 0;
    engine.Frames(1);

    // An escape moves one whaler from present to still to come: remainingWhalers 2 to 1,
    // enemiesActive 2 to 1, totalEnemiesToSpawn 0 to 1. Carrying nothing, it costs no whale and
    // makes no sound.
    manager->FishTakenAway(0);  // escaped empty
    EXPECT_EQ(results->NumWhalesLost, 0);
    EXPECT_EQ(manager->remainingFishes, 3);
    EXPECT_EQ(manager->remainingWhalers, 1);
    EXPECT_EQ(spawner->totalEnemiesToSpawn, 1);
    EXPECT_EQ(spawner->enemiesActive, 1);
    EXPECT_EQ(Played("WhaleTaken"), 0);
    EXPECT_FALSE(manager->decided()) << "an escape is no win, even of the last whaler";

    // Two of three whales go and no whaler is left, yet the mission stays open because one whale
    // lives. The sound plays once for the escape, not once per whale.
    manager->FishTakenAway(2);
    EXPECT_EQ(results->NumWhalesLost, 2);
    EXPECT_EQ(manager->remainingWhalers, 0);
    EXPECT_EQ(Played("WhaleTaken"), 1);
    EXPECT_FALSE(manager->decided());

    manager->FishTakenAway(1);  // the last whale carried off
    EXPECT_TRUE(manager->decided());
    EXPECT_EQ(results->WhalesLostTxt->text, "3");
    EXPECT_EQ(spawner->totalEnemiesToSpawn, 2) << "a lost mission replaces nobody";
    EXPECT_EQ(InFieldProfitLoss::GetWhalesHunted(), 3) << "the rival's catch, for the map";
    manager->FishTakenAway(1);  // a straggler after the decision
    EXPECT_EQ(InFieldProfitLoss::GetWhalesHunted(), 3) << "nothing is booked once decided";
}

TEST_F(GameManagerTest, TheShipSinkingFailsAndShowsItsDamageAsComputed) {
    engine.Frames(1);
    // 100 - 130 leaves -30 hit points, and the panel shows the loss against the maximum without
    // capping it at 100.
    shipHealth.Damage(130);  // a last hit past 0
    EXPECT_TRUE(manager->decided());
    EXPECT_EQ(results->ShipDmgTxt->text, "130");
}

// The text is the share of hit points lost, in percent: 200 of 300 means 100 lost, which single
// precision prints as 33.33333. A maximum of zero or less has no share to compute and gives 0.
TEST(ShipDamageText, IsInSinglePrecisionAndGuardedWithoutHitPoints) {
    struct Case {
        int current, maximum;
        const char* shown;
    } cases[] = {{75, 100, "25"}, {0, 100, "100"}, {-30, 100, "130"}, {200, 300, "33.33333"},
                 {100, 100, "0"}, {5, 0, "0"},     {5, -10, "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ResultScreen::ShipDamageText(c.current, c.maximum), c.shown)
            << c.current << "/" << c.maximum;
    }
    // The same digits in the language's own decimal sign.
    for (const char* locale : {"ru", "es-ES"}) {
        TextFormat::SetLocale(locale);
        EXPECT_EQ(ResultScreen::ShipDamageText(200, 300), "33,33333") << locale;
        EXPECT_EQ(ResultScreen::ShipDamageText(-30, 100), "130") << locale;
    }
    // The locale is set through a static call and would outlast this test, leaving later ones with
    // a decimal comma.
    TextFormat::Reset();
}

TEST_F(GameManagerTest, MissingWiringIsSkippedWithOneErrorEach) {
    Health& first = Whale("first");
    Health& second = Whale("second");
    Health& third = Whale("third");
    engine.Frames(1);
    // The references are cleared after the first frame, once the mission has started with its
    // wiring complete.
    manager->ASWhaleDead.Reset();
    manager->whalerSpawner.Reset();
    Destroy(ship);
    engine.Frames(1);
    // Capturing starts only now, so the count below covers the calls that follow and nothing
    // logged during the setup.
    LogCapture log;
    // Two escapes need the spawner, and the loss needs it again to stop it. Repeated use must
    // still log a single error for it, which is why the total is 2.
    manager->FishTakenAway(0);
    manager->FishTakenAway(0);
    first.Die();
    second.Die();
    third.Die();
    EXPECT_TRUE(manager->decided());
    EXPECT_EQ(results->ShipDmgTxt->text, "100") << "the ship is gone";
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "ASWhaleDead and whalerSpawner, once each";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ASWhaleDead"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "whalerSpawner"));
}

}  // namespace
