/*
 * Runs whole hunts on the small fixture map by advancing game time, and checks what they do to the
 * whales, the rival's stock, the options on offer, the selected panel and the loaded scene. Stored
 * state such as whale counts, progress or the player's presence is written before the map loads,
 * because the regions read it as they start. West Sea is region 2 and East Sea region 3, counted
 * from Northland at 0, hence the numbers in keys and calls.
 */
#include "management_ui/hunt_notice.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "progress/global_functions.h"
#include "progress/global_vals.h"
#include "tests/management/map_fixture.h"
#include "tests/support/quiet_ledger.h"

#include <gtest/gtest.h>

namespace {

struct OceanTest : MapTest {
    // Play adds one frame of a quarter second, so this is 125 frames or 31.25 s, enough to finish
    // a 30 s hunt started just before.
    void RunHunt() { Play(31); }
};

TEST_F(OceanTest, AHuntTakesOneOrTwoWhalesAndFeedsTheStock) {
    Load();
    const int stock = zov().WhaleReserves();
    ASSERT_TRUE(west().StartWhaling());
    EXPECT_FALSE(west().StartWhaling()) << "one hunt at a time";
    // This reaches 29.25 s, still inside the hunt; the Play(2) below brings the total to 31.5 s,
    // past its end.
    Play(29);
    EXPECT_EQ(west().whalePopulation(), 12) << "nothing is taken before 30 s";
    Play(2);
    const int hunted = 12 - west().whalePopulation();
    EXPECT_GE(hunted, 1);
    EXPECT_LE(hunted, 2);
    EXPECT_EQ(GlobalFunctions::GetWhalePopulation(2), west().whalePopulation());
    EXPECT_EQ(west().GetStats()[0].StatValue(), west().whalePopulation())
        << "the panel's count follows the hunt";
    // The fixture sets ProductsPerWhale to 10, so two whales add 20.
    EXPECT_EQ(zov().WhaleReserves(), stock + hunted * 10);
    EXPECT_FALSE(west().HuntRunning());
    EXPECT_TRUE(west().StartWhaling()) << "the ocean can be hunted again";
}

TEST_F(OceanTest, SmallOrBannedPopulationsAreNotHunted) {
    engine.prefs().SetInt("Whales2", 1);
    engine.prefs().SetInt("Whales3", 0);
    Load();
    EXPECT_EQ(east().whalePopulation(), 0) << "a stored 0 is kept, not replaced by the scene";
    EXPECT_FALSE(west().StartWhaling());
    EXPECT_FALSE(east().StartWhaling());

    engine.Restart();
    // The counts stored above must go, or the oceans would start from 1 and 0 again instead of the
    // scene's 12 and 2.
    engine.prefs().DeleteAll();
    Load();
    ASSERT_EQ(east().whalePopulation(), 2);
    for (int hunt = 0; hunt < 3; ++hunt) {
        // The first hunt leaves 1 or 0 of the two whales, and both counts were refused above, so
        // later rounds may not start one.
        if (east().StartWhaling()) RunHunt();
    }
    EXPECT_GE(east().whalePopulation(), 0) << "never more taken than there are";
    // Enough whales again, so that the ban is the only reason left to refuse.
    east().SetWhalePopulation(5);
    east().DemolishZOV();
    EXPECT_FALSE(east().StartWhaling()) << "never where the rival is banned";
}

TEST_F(OceanTest, ProtectWhalesIsOfferedOnlyDuringAHuntWhereThePlayerHasAShip) {
    Load();
    ASSERT_TRUE(west().StartWhaling());
    EXPECT_EQ(OptionCount(west()), 1u);  // only "Buy Ship"
    ASSERT_TRUE(Buy(west(), 0));
    EXPECT_TRUE(GlobalFunctions::IsOvelaPresent(2));
    EXPECT_EQ(OptionCount(west()), 1u);  // now "Protect Whales"
    // One option is offered both before and after the purchase, so the price tells them apart: the
    // ship costs 900 here.
    EXPECT_EQ(west().GetOptions()->front().Price(), 50);
    RunHunt();
    EXPECT_FALSE(west().GetOptions().has_value()) << "no hunt, no action";
}

TEST_F(OceanTest, TakingControlPaysFiftyAndLoadsTheMissionOfTheProgress) {
    GlobalFunctions::EstablishOvela(2);
    Load();
    // Leaves exactly 50, the price of taking control, so the balance must end at 0 and having just
    // enough must be accepted.
    ovela().TakeLoss(static_cast<std::uint32_t>(ovela().bankBalance() - 50));
    ASSERT_TRUE(west().StartWhaling());
    west().TakeControl();
    EXPECT_EQ(ovela().bankBalance(), 0);
    EXPECT_EQ(GlobalVals::LastWhaledOcean, 2);
    engine.Frames();
    EXPECT_EQ(SceneManager::activeSceneName(), "Ocean 1");
}

// No hunt runs in this test, so there is no mission to join: nothing is charged, and the one
// callback lets the panel drop an outdated action.
TEST_F(OceanTest, TakingControlAfterTheHuntOnlyRefreshesThePanel) {
    GlobalFunctions::EstablishOvela(2);
    Load();
    int refreshed = 0;
    RegionHandler::instance->regionSlctdCB.AddListener([&] { ++refreshed; });
    const int before = ovela().bankBalance();
    west().TakeControl();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(ovela().bankBalance(), before);
}

// A player waiting on an ocean sees its hunt come and go without tapping it
// again, which would clear the selection.
TEST_F(OceanTest, TheSelectedOceansPanelFollowsAHuntStartingAndEnding) {
    GlobalFunctions::EstablishOvela(2);
    Load();
    west().SelectRegion();
    int refreshed = 0;
    // Added after the selection, so that the refresh caused by selecting is not counted.
    RegionHandler::instance->regionSlctdCB.AddListener([&] { ++refreshed; });
    ASSERT_TRUE(west().StartWhaling());
    EXPECT_EQ(refreshed, 1) << "\"Protect Whales\" is offered at once";
    EXPECT_NEAR(west().huntSecondsLeft(), Ocean::kHuntSeconds, 0.5f);
    east().StartWhaling();
    EXPECT_EQ(refreshed, 1) << "another ocean's hunt leaves this panel";
    // Both hunts end in this time, yet the count rises only by one, for the selected ocean.
    RunHunt();
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(west().huntSecondsLeft(), 0.0f);
    west().SelectRegion();
    EXPECT_EQ(RegionHandler::instance->SelectedRegion(), nullptr) << "a second tap still clears";
}

// The notice names the hunt with the most time left; its tap shows that ocean
// and leaves it shown when it already is.
TEST_F(OceanTest, TheHuntNoticeShowsARunningHuntAndSelectsItsOcean) {
    Load();
    GameObject& holder = GameObject::Create("HuntNotice");
    auto& notice = holder.AddComponent<GameView::HuntNotice>();
    GameObject& shown = GameObject::Create("Notice");
    notice.notice = shown;
    notice.body = shown.AddComponent<Text>();
    zov().RegisterWhalingSpot(west());
    zov().RegisterWhalingSpot(east());
    engine.Frames();
    EXPECT_FALSE(shown.activeSelf()) << "no hunt, no notice";

    ASSERT_TRUE(west().StartWhaling());
    // About 10 s pass, so West Sea has some 20 s left when East Sea starts with its full 30.
    Play(10);
    ASSERT_TRUE(east().StartWhaling());
    engine.Frames();
    EXPECT_TRUE(shown.activeSelf());
    notice.ShowHuntedOcean();
    EXPECT_EQ(RegionHandler::instance->SelectedRegion(), &east()) << "the later hunt, 30 s left";
    // A second SelectRegion would clear the selection; the notice's tap must not.
    notice.ShowHuntedOcean();
    EXPECT_EQ(RegionHandler::instance->SelectedRegion(), &east()) << "still selected";
    Play(31);
    EXPECT_FALSE(shown.activeSelf());
}

TEST_F(OceanTest, ProgressBeyondTheMissionsPicksOneAtRandom) {
    GlobalFunctions::EstablishOvela(2);
    // The build has only two missions, so either may be loaded and the check accepts both.
    engine.prefs().SetInt("Progress", 9);
    Load();
    ASSERT_TRUE(west().StartWhaling());
    west().TakeControl();
    engine.Frames();
    const std::string scene = SceneManager::activeSceneName();
    EXPECT_TRUE(scene == "Ocean 1" || scene == "Ocean 2") << scene;
}

// MapTest's engine has two missions, so this test builds its own with none and resets the ledger
// itself, before the engine exists.
TEST(OceanWithoutMissions, ABuildWithoutMissionScenesRefusesWithoutTakingTheFifty) {
    ResetMissionLedger();
    TestEngine engine{map_fixture::Scenes(0)};
    GlobalFunctions::EstablishOvela(2);
    ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
    engine.Frames();
    auto& west = *GameObject::Find("West Sea")->GetComponent<Ocean>();
    Company& ovela = *MngmntGameHandler::instance->Ovela;
    const int before = ovela.bankBalance();
    ASSERT_TRUE(west.StartWhaling());
    LogCapture log;
    west.TakeControl();
    // Gives a requested scene change the chance to happen, so that the unchanged scene name means
    // something.
    engine.Frames();
    EXPECT_EQ(ovela.bankBalance(), before);
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No ocean mission"));
}

}  // namespace
