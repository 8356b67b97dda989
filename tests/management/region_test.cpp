/*
 * Checks what lands and oceans have in common: their index, selection, presence markers and asset
 * purchases. RegionHandler holds the one selected region and raises the events the tests listen
 * to, while the presence and ban flags live in the store under the region's index and are turned
 * into markers by the load. Flags are therefore set before Load and listeners added after it, when
 * the handler exists.
 */
#include "progress/global_functions.h"
#include "tests/management/map_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RegionTest = MapTest;

// Lands and oceans are counted together in one sequence. The index is part of the store keys, so
// reordering the map would attach saved values to other regions.
TEST_F(RegionTest, RegionIndicesFollowTheMapOrder) {
    Load();
    EXPECT_EQ(north().regionIndex(), 0);
    EXPECT_EQ(south().regionIndex(), 1);
    EXPECT_EQ(west().regionIndex(), 2);
    EXPECT_EQ(east().regionIndex(), 3);
}

TEST_F(RegionTest, SelectingAnotherRegionUnselectsFirstThenSelects) {
    Load();
    std::vector<std::string> raised;
    RegionHandler::instance->regionSlctdCB.AddListener([&] { raised.push_back("selected"); });
    RegionHandler::instance->regionUnSlctdCB.AddListener([&] { raised.push_back("unselected"); });

    north().SelectRegion();
    const Color blended = north().image->color;
    // The highlight moves 40 % of the way from the region's colour to the selected white: 0.2 +
    // 0.8 x 0.4 = 0.52 for red.
    EXPECT_NEAR(blended.r, 0.2f + (1.0f - 0.2f) * 0.4f, 1e-6f);
    south().SelectRegion();
    EXPECT_EQ(north().image->color, north().regionColor);
    EXPECT_EQ(RegionHandler::instance->SelectedRegion(), &south());
    // "unselected" comes first even for the first selection, when nothing was selected, so
    // listeners must cope with that.
    EXPECT_EQ(raised,
              (std::vector<std::string>{"unselected", "selected", "unselected", "selected"}));

    raised.clear();
    south().SelectRegion();  // a second tap
    EXPECT_EQ(south().image->color, south().regionColor);
    EXPECT_EQ(RegionHandler::instance->SelectedRegion(), nullptr);
    EXPECT_EQ(raised, (std::vector<std::string>{"unselected"}));
}

TEST_F(RegionTest, ATapOnTheRegionsButtonSelectsIt) {
    Load();
    GameObject::Find("West Sea")->GetComponent<Button>()->onClick.Raise();
    EXPECT_EQ(RegionHandler::instance->SelectedRegion(), &west());
}

// Ban and presence are separate flags: the ban colours the mark and presence shows the marker. A
// region banned before the rival ever came stays hidden, and shows a black mark if it is
// established later.
TEST_F(RegionTest, StoredFlagsComeBackWithTheirMarkers) {
    GlobalFunctions::DemolishZOV(0);  // banned but never present
    GlobalFunctions::EstablishZOV(1);
    GlobalFunctions::EstablishOvela(1);
    Load();
    // The coloured image sits on the marker's first child, not on the marker itself.
    const auto markColor = [](Region& region) {
        return region.ZOVPresenceInd->transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<Image>()
            ->color;
    };
    EXPECT_TRUE(north().ZOVDemolished);
    EXPECT_FALSE(north().ZOVPresenceInd->activeSelf());
    EXPECT_EQ(markColor(north()), Region::BannedColor) << "the hidden marker is black already";
    EXPECT_TRUE(south().ZOVPresenceInd->activeSelf());
    EXPECT_TRUE(south().OvelaPresenceInd->activeSelf()) << "both markers show together";

    north().EstablishZOV();
    EXPECT_TRUE(north().ZOVPresenceInd->activeSelf());
    EXPECT_EQ(markColor(north()), Region::BannedColor);
    EXPECT_TRUE(GlobalFunctions::IsZOVPresent(0));
}

TEST_F(RegionTest, BuyingAnAssetRefreshesThePanelsOfTheSelection) {
    Load();
    north().SelectRegion();
    int refreshed = 0;
    // Added after the selection, so its event is not counted and the one refresh comes from the
    // purchase.
    RegionHandler::instance->regionSlctdCB.AddListener([&] { ++refreshed; });
    ASSERT_TRUE(Buy(north(), 0));  // hire an ambassador
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(GlobalFunctions::IsOvelaPresent(0));
    EXPECT_EQ(ovela().bankBalance(), map_fixture::ovelaStart - 1000);
    EXPECT_EQ(RegionHandler::instance->SelectedRegion(), &north());
}

}  // namespace
