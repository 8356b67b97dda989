// The authored map of the management scene: its regions and their wiring, a
// player working a land through the region panels with taps, and the pace
// the rival's values set.
#include "content/map_shapes.h"
#include "frontend/localized_text.h"
#include "management/land.h"
#include "management/mngmnt_game_handler.h"
#include "management/ocean.h"
#include "management/region.h"
#include "management/region_handler.h"
#include "management_ui/main_menu.h"
#include "management_ui/score_layer.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/global_vals.h"
#include "progress/in_field_profit_loss.h"
#include "tests/scenario/authored_map.h"
#include "tests/support/quiet_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace authored_map;

// The helpers look things up in the loaded scene on each call and use the result without checking
// it, so OpenMap has to come first. Nothing is kept between calls, which keeps them right when a
// test opens the map again.
struct ManagmentPanelMapTest : AuthoredMapTest {
    // The list follows the order of the map's children, and a child without a Region stays in it
    // as null. Positions therefore match the region indexes, and the test below can say which
    // child is wrong.
    static std::vector<Region*> Regions() {
        std::vector<Region*> regions;
        for (Transform* child : GameObject::Find("Map")->transform().children()) {
            regions.push_back(child->gameObject().GetComponent<Region>());
        }
        return regions;
    }
    static ZOV& Rival() { return *MngmntGameHandler::instance->zov; }
    // Each action button of the panel as "name price".
    static std::vector<std::string> Actions() {
        std::vector<std::string> shown;
        // The first child of an entry holds the name and the second holds the price somewhere
        // beneath it. The price is text and need not be a number: "Raise funds Free". The panel is
        // hidden while an operation runs on the selected region, and Find sees active objects
        // only, so call this when no operation is showing.
        for (Transform* entry : GameObject::Find("ActionsPanel")->transform().children()) {
            const auto& name = *entry->GetChild(0)->gameObject().GetComponent<Text>();
            const auto& price = *entry->GetChild(1)->gameObject().GetComponentInChildren<Text>();
            shown.push_back(name.text + " " + price.text);
        }
        return shown;
    }
};

TEST_F(ManagmentPanelMapTest, EveryRegionSitsUnderTheMapWithItsShapeNameAndMarkers) {
    OpenMap();
    const std::vector<Region*> regions = Regions();
    int lands = 0;
    int oceans = 0;
    // Each region is compared with those gathered before it, so each pair is checked once.
    std::vector<Rect> areas;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        Region* region = regions[i];
        ASSERT_NE(region, nullptr) << "child " << i << " of the map is not a region";
        const std::string name = region->name();
        if (dynamic_cast<Land*>(region)) {
            // Lands must fill the first indexes, since stored keys end in the region's index: with
            // the lands at 0 to 7, "ZOVPresence8" means the first ocean. Moving a child of the map
            // would tie old saves to the wrong regions.
            EXPECT_EQ(oceans, 0) << name << ": the lands come first";
            ++lands;
        } else {
            ASSERT_NE(dynamic_cast<Ocean*>(region), nullptr) << name;
            ++oceans;
        }
        EXPECT_EQ(region->regionIndex(), static_cast<int>(i));
        ASSERT_TRUE(region->image) << name;
        // The image has to be on the region's own object, next to its button, and not on a child.
        EXPECT_EQ(&region->image->gameObject(), &region->gameObject()) << name;
        EXPECT_NE(region->GetComponent<Button>(), nullptr) << name;
        if (dynamic_cast<Land*>(region)) {
            // An outline needs at least three points to enclose any area.
            EXPECT_GE(MapShapes::Outline(region->image->sprite).size(), 3u) << name;
        } else {
            // Open water: a rounded rectangle, not a coastline.
            EXPECT_TRUE(region->image->sprite.empty()) << name;
            EXPECT_GT(region->image->cornerRadius, 0.0f) << name;
        }

        ASSERT_TRUE(region->OvelaPresenceInd) << name;
        EXPECT_TRUE(region->OvelaPresenceInd->transform().IsChildOf(region->transform())) << name;
        EXPECT_FALSE(region->OvelaPresenceInd->activeSelf()) << name << ": a fresh game";
        ASSERT_TRUE(region->ZOVPresenceInd) << name;
        // The rival opens a branch as soon as the game starts, so one marker may already be
        // showing. It is compared with the region's state instead of being expected hidden, as the
        // player's is.
        EXPECT_EQ(region->ZOVPresenceInd->activeSelf(), region->ZOVPresent()) << name;
        ASSERT_GT(region->ZOVPresenceInd->transform().childCount(), 0) << name;
        EXPECT_NE(
            region->ZOVPresenceInd->transform().GetChild(0)->gameObject().GetComponent<Image>(),
            nullptr)
            << name;

        const auto* label = region->GetComponentInChildren<LocalizedText>();
        ASSERT_NE(label, nullptr) << name;
        EXPECT_NE(label->GetComponent<Text>()->text, LocalizationManager::kMissingText) << name;

        // A finger can hit it, and only it.
        const Rect area = region->GetComponent<RectTransform>()->rect();
        EXPECT_GE(area.width, 48.0f) << name;
        EXPECT_GE(area.height, 48.0f) << name;
        for (const Rect& other : areas) {
            // Regions that merely touch count as apart: one that starts at x = 100 is clear of a
            // neighbour running from 0 to 100. One clear side is enough.
            const bool apart = area.x >= other.x + other.width || other.x >= area.x + area.width ||
                               area.y >= other.y + other.height || other.y >= area.y + area.height;
            EXPECT_TRUE(apart) << name << " overlaps another region";
        }
        areas.push_back(area);
    }
    EXPECT_GE(lands, 8);
    EXPECT_GE(oceans, 5);
    ASSERT_TRUE(RegionHandler::instance);
}

// The steps build on one another: hiring unlocks the land's operations, the first one earns money,
// and the second is cancelled. The balance goes 2000, 1650, 2175, 1825.
TEST_F(ManagmentPanelMapTest, APlayerWorksALandThroughThePanels) {
    OpenMap();
    Tap(engine, "Oceania");
    EXPECT_EQ(GameObject::Find("StatsPanel")->transform().childCount(), 4);
    ASSERT_NE(Active("Stat1"), nullptr);
    EXPECT_EQ(Active("Stat0")->GetComponentInChildren<Text>()->text, "Consumers");
    EXPECT_EQ(Active("Stat1")->GetComponentInChildren<Text>()->text, "People against whaling");
    EXPECT_EQ(Active("Stat1")->GetComponentInChildren<Slider>()->value(), 50.0f);
    // Each entry has an object of this name, and the lookup by name finds that of the first entry.
    EXPECT_EQ(TextOf("StatValue"), "15") << "the first entry's number";
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Hire ambassador 350"}));

    Tap(engine, "Action0");
    EXPECT_EQ(Balance(), 2000 - 350);
    EXPECT_NE(Active("OceaniaOvela"), nullptr);
    // Hiring replaces the panel's content, so "Action0" now raises funds. Later taps by number
    // rely on this order.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Raise funds Free", "Awareness campaign 350",
                                                   "Call a protest 400"}));
    // The detail is looked up beneath its own button because the buttons share the name
    // "ActionDetail".
    EXPECT_EQ(Active("Action0")
                  ->transform()
                  .Find("ActionDetail")
                  ->gameObject()
                  .GetComponent<Text>()
                  ->text,
              "+525 in 2:00")
        << "a free operation shows what it brings and how long it takes";
    EXPECT_EQ(Active("Action1")
                  ->transform()
                  .Find("ActionDetail")
                  ->gameObject()
                  .GetComponent<Text>()
                  ->text,
              "takes 5:00");

    Tap(engine, "Action0");  // two minutes of fund raising
    ASSERT_NE(Active("OperationProgress"), nullptr);
    // The progress display takes the place of the actions while the operation runs, so a second
    // one cannot be started from the panel.
    EXPECT_EQ(Active("ActionsPanel"), nullptr);
    EXPECT_EQ(TextOf("OperationName"), "Funds");
    EXPECT_EQ(Active("OperationBar")->GetComponent<Slider>()->maxValue(), 120.0f);
    // At 50 frames a second this is 121 seconds, one more than the operation's 120.
    engine.Frames(121 * 50);
    // The income is 350 x 50 x 0.03 = 525, the same figure the button promised.
    EXPECT_EQ(Balance(), 2000 - 350 + 525) << "350 x 50 against x 0.03";
    EXPECT_EQ(Active("OperationProgress"), nullptr);
    EXPECT_EQ(Actions().size(), 3u);

    // A cancelled campaign keeps its price.
    Tap(engine, "Action1");
    ASSERT_NE(Active("OperationProgress"), nullptr);
    EXPECT_EQ(TextOf("OperationTimeLeft"), "5:00 left");
    Tap(engine, "CancelOperationBtn");
    ASSERT_NE(Active("CancelQuestion"), nullptr) << "a cancel loses the price: it asks first";
    EXPECT_EQ(TextOf("CancelQuestionText"), "Stop Awareness? Its price is not refunded.");
    // Both answers to the question are tried: keeping leaves the operation running, so the same
    // cancel button can be tapped again for the other answer.
    Tap(engine, "KeepRunningBtn");
    EXPECT_EQ(Active("CancelQuestion"), nullptr);
    EXPECT_NE(Active("OperationProgress"), nullptr) << "kept running";
    Tap(engine, "CancelOperationBtn");
    Tap(engine, "ConfirmCancelBtn");
    EXPECT_EQ(Active("OperationProgress"), nullptr);
    EXPECT_EQ(Actions().size(), 3u);
    // Cancelling gives nothing back: 2175 less the campaign's 350 leaves 1825.
    EXPECT_EQ(Balance(), 2000 - 350 + 525 - 350);
}

TEST_F(ManagmentPanelMapTest, TheRivalOpensItsFirstBranchesWithinTheFirstMinutes) {
    OpenMap();
    EXPECT_EQ(Rival().Branches().size(), 1u) << "the first one at once";
    EXPECT_EQ(Rival().WhalingZones().size(), 1u);
    // 5 x 60 x 4 frames of a quarter second make 300 seconds, five minutes of play in 1200 frames.
    engine.Frames(5 * 60 * 4, 0.25);
    EXPECT_GE(Rival().Branches().size(), 2u);
    EXPECT_GT(Rival().WhaleReserves(), 0);
}

// The rival's values pinned at the scale that matters: left alone after the
// first tutorial, the player loses in a few hours, not in the first one.
TEST_F(ManagmentPanelMapTest, APlayerWhoLeavesTheRivalAloneLosesInAFewHours) {
    // The first tutorial is marked as done before the map opens, so the rival plays at the pace it
    // has after it.
    store.SetInt("Tutorial1", 1);
    OpenMap();
    constexpr double kFrame = 1.0 / 3.0;  // the longest frame the clock allows
    // One hour is 3600 seconds at three frames a second, or 10800 frames.
    const auto framesFor = [](double hours) { return static_cast<int>(hours * 3600.0 / kFrame); };
    engine.Frames(framesFor(1.0), kFrame);
    ASSERT_TRUE(Rival().enabled());
    EXPECT_LT(Rival().bankBalance(), GlobalVals::ZOVWinBankBalance);
    // Within the first hour the rival has a branch in each of the eight lands, yet is still short
    // of the winning balance.
    EXPECT_EQ(Rival().Branches().size(), 8u);

    // The count starts after the hour already played, so the limit of four hours here means five
    // in all, and more than one hour here means more than two in all. The rival is looked at once
    // every 300 frames, or 100 seconds, so the moment of defeat is known to that precision.
    int frames = 0;
    while (Rival().enabled() && frames < framesFor(4.0)) {
        engine.Frames(300, kFrame);
        frames += 300;
    }
    // The rival is switched off when the game ends, which is why the loop can use enabled() to
    // notice the defeat.
    EXPECT_FALSE(Rival().enabled()) << "no defeat within five hours";
    EXPECT_GT(frames, framesFor(1.0)) << "defeated before two hours";
    engine.Frames(kDoorFrames);
    EXPECT_NE(Active("DefeatMsg"), nullptr);
}

// The rival's marketing floats what it moved, and nothing over a land whose
// few undecided people yield no one.
TEST_F(ManagmentPanelMapTest, TheRivalsMarketingFloatsNothingWhenNoOneMoved) {
    store.SetInt("Ignorant0", 49);  // 1-2 % of 49 is less than one person
    // Even the low end, 1 % of 100, is one whole person, so this land is sure to have something to
    // show.
    store.SetInt("Ignorant1", 100);
    OpenMap();
    auto* first = Regions()[0]->GetComponent<Land>();
    auto* second = Regions()[1]->GetComponent<Land>();
    ASSERT_TRUE(first && second);
    // Texts that have run out stay in the layer as hidden children, so only the active ones are
    // counted.
    const auto floating = [] {
        int shown = 0;
        for (Transform* child : ScoreLayer::instance->transform().children())
            shown += child->gameObject().activeSelf() ? 1 : 0;
        return shown;
    };
    // The rival's opening moves may have floated texts already, hence the comparison with a
    // starting count. No frames run between the calls, so none of those texts can expire and upset
    // it.
    const int before = floating();
    first->StartZOVMarketing();
    EXPECT_EQ(floating(), before) << "no \"-0\"";
    second->StartZOVMarketing();
    EXPECT_EQ(floating(), before + 1);
}

// A banned ocean keeps the rival's marker, turned black by the ban, with its
// harpoon still drawn over it, and wears the stamp as a banned land does.
TEST_F(ManagmentPanelMapTest, ABannedOceanKeepsTheRivalsMarkWithItsHarpoonAndTheStamp) {
    store.SetInt("ZOVPresence8", 1);  // the North Atlantic, the first ocean
    store.SetInt("ZOVBanned8", 1);
    OpenMap();
    ASSERT_NE(Active("NorthAtlanticZOV"), nullptr);
    EXPECT_EQ(GameObject::Find("NorthAtlanticZOVMark")->GetComponent<Image>()->color,
              Region::BannedColor);
    const GameObject* harpoon = Active("NorthAtlanticZOVHarpoon");
    ASSERT_NE(harpoon, nullptr) << "the black mark still says whose it is";
    // White leaves the picture's own colours as they are: the ban tints the mark and not the
    // harpoon drawn over it.
    EXPECT_EQ(harpoon->GetComponent<Image>()->color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_NE(Active("NorthAtlanticBanned"), nullptr);
    // A neighbouring ocean without a ban stays unstamped, so the stamp follows the stored ban of
    // its own region.
    EXPECT_EQ(Active("SouthAtlanticBanned"), nullptr);
}

// The messages say what happened: which land banned the rival and what the
// ban paid, and why a lost game is lost.
TEST_F(ManagmentPanelMapTest, TheBannedAndDefeatMessagesTellWhatHappened) {
    store.SetInt("Pressure7", 99);  // Oceania: the next protest bans the rival
    OpenMap();
    // Hiring comes first because the protest is offered only once an ambassador is there. It is
    // then the third action, "Action2", after raising funds and the awareness campaign.
    Tap(engine, "Oceania");
    Tap(engine, "Action0");  // hire an ambassador
    Tap(engine, "Action2");  // call a protest
    auto& oceania = *GameObject::Find("Oceania")->GetComponent<Land>();
    // Four frames of a quarter second make one second, so this runs the protest's whole time and
    // two seconds more.
    engine.Frames(static_cast<int>(oceania.protest.time * 4) + 8, 0.25);
    ASSERT_TRUE(oceania.ZOVDemolished);
    EXPECT_NE(Active("OceaniaBanned"), nullptr) << "the map stamps the land";
    EXPECT_EQ(Active("EuropeBanned"), nullptr);
    engine.Frames(kDoorFrames);
    ASSERT_NE(Active("BannedMsg"), nullptr);
    // The gem figure is read from the land's protest, so the message is checked against the value
    // in use and not a copy of it.
    EXPECT_EQ(TextOf("BannedMsgBody"),
              "Your protest in Oceania worked: its government has banned "
              "ZOV, and you earned " +
                  std::to_string(oceania.protest.price) + " gems.");

    // A profit as large as the winning balance takes the rival over the mark whatever it held
    // before, without playing through the hours this would need.
    Rival().TakeProfit(static_cast<std::uint32_t>(GlobalVals::ZOVWinBankBalance));
    engine.Frames(2 * kDoorFrames);
    ASSERT_NE(Active("DefeatMsg"), nullptr);
    EXPECT_NE(TextOf("DefeatMsgBody").find("reached 80000"), std::string::npos)
        << TextOf("DefeatMsgBody");
}

// The hint and the selected region's heading take turns in the column: in each state one is shown
// and the other hidden.
TEST_F(ManagmentPanelMapTest, TheColumnSaysWhatToDoWhileNothingIsSelected) {
    OpenMap();
    EXPECT_NE(Active("NothingSelected"), nullptr);
    EXPECT_EQ(Active("SelectedRegion"), nullptr);
    Tap(engine, "Oceania");
    EXPECT_EQ(Active("NothingSelected"), nullptr);
    EXPECT_EQ(TextOf("SelectedRegionName"), "Oceania") << "the column names what it shows";
    // Moving straight from one region to another must not bring the hint back on the way.
    Tap(engine, "Europe");
    EXPECT_EQ(Active("NothingSelected"), nullptr) << "another region took the selection";
    Tap(engine, "Europe");  // a second tap unselects
    EXPECT_NE(Active("NothingSelected"), nullptr) << "the column is never left blank";
    EXPECT_EQ(Active("SelectedRegion"), nullptr);
}

// Busy and finished lands show on the map without being selected.
TEST_F(ManagmentPanelMapTest, ALandsBadgeShowsItsTimeLeftThenATickUntilItIsSelected) {
    OpenMap();
    EXPECT_EQ(Active("OceaniaBusy"), nullptr);
    Tap(engine, "Oceania");
    Tap(engine, "Action0");  // hire an ambassador
    // The same button is tapped twice, but hiring has changed what it does.
    Tap(engine, "Action0");  // two minutes of fund raising
    engine.Frames(1);
    ASSERT_NE(Active("OceaniaBusy"), nullptr);
    EXPECT_EQ(TextOf("OceaniaBusyTime"), "2:00");
    // The land must not be selected when its operation ends, because the tick is there for a
    // result the player has not looked at.
    Tap(engine, "Oceania");  // unselected: the map goes on
    // The clock runs on for 121 seconds, one past the two minutes, though nothing is selected.
    engine.Frames(121 * 50);
    EXPECT_EQ(Active("OceaniaBusy"), nullptr);
    EXPECT_NE(Active("OceaniaDone"), nullptr) << "finished while the player looked elsewhere";
    Tap(engine, "Oceania");
    EXPECT_EQ(Active("OceaniaDone"), nullptr) << "seen once selected";
}

}  // namespace
