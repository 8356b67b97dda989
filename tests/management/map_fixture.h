#pragma once

#include "management/land.h"
#include "management/mngmnt_game_handler.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "management/zov.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/in_field_profit_loss.h"
#include "tests/support/quiet_ledger.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A small map: two lands and two oceans under one parent (indices 0..3), both
// companies, the handler and the region handler. Values are chosen so the
// worked examples of the rules can be checked by hand.
namespace map_fixture {

inline int ovelaStart = 5000;
inline int zovStart = 3000;
// Timers far in the future unless a test wants the rival to act.
inline float zovInterval = 1e12f;  // beyond the ~6.4e10 s an absent timer key reads as

inline void AddMarkers(Region& region) {
    GameObject& ovelaMarker = GameObject::Create(region.name() + " Ovela marker");
    ovelaMarker.transform().SetParent(&region.transform());
    ovelaMarker.SetActive(false);
    region.OvelaPresenceInd = ovelaMarker;
    GameObject& zovMarker = GameObject::Create(region.name() + " ZOV marker");
    zovMarker.transform().SetParent(&region.transform());
    GameObject& mark = GameObject::Create("mark");
    mark.AddComponent<Image>();
    mark.transform().SetParent(&zovMarker.transform());
    zovMarker.SetActive(false);
    region.ZOVPresenceInd = zovMarker;
}

template <class R>
R& AddRegion(GameObject& map, const char* name, Color color) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&map.transform());
    object.AddComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    object.AddComponent<Button>();
    auto& region = object.AddComponent<R>();
    region.regionColor = color;
    region.image = image;
    AddMarkers(region);
    return region;
}

inline void Build() {
    auto& ovela = GameObject::Create("Ovela").AddComponent<Company>();
    ovela.companyName = "Ovela";
    ovela.startingBankBal = ovelaStart;
    auto& zov = GameObject::Create("ZOV").AddComponent<ZOV>();
    zov.companyName = "ZOV";
    zov.startingBankBal = zovStart;
    zov.ProductsPerWhale = 10;
    for (ZOV::OperationVar* timer : {&zov.fishing, &zov.marketing, &zov.newBranchCreation,
                                     &zov.newWhlingSpot, &zov.monthTick}) {
        timer->Interval = zovInterval;
    }
    auto& handler = GameObject::Create("MngmntGameHandler").AddComponent<MngmntGameHandler>();
    handler.Ovela = ovela;
    handler.zov = zov;
    auto& regions = GameObject::Create("RegionHandler").AddComponent<RegionHandler>();
    regions.selectedColor = {1, 1, 1, 1};

    GameObject& map = GameObject::Create("Map");
    auto& north = AddRegion<Land>(map, "Northland", {0.2f, 0.6f, 0.2f, 1});
    north.branchCost = 1000;
    north.fundRaising = {100, 60};
    north.awarenessCmpn = {200, 120};
    north.protest = {300, 90};
    north.startConsumerAmt = 30;
    north.startAgnstWhling = 30;
    north.startIgnrntPpl = 40;
    auto& south = AddRegion<Land>(map, "Southland", {0.6f, 0.5f, 0.2f, 1});
    south.branchCost = 1234;
    south.fundRaising = {100, 60};
    south.awarenessCmpn = {200, 120};
    south.protest = {300, 90};
    south.startConsumerAmt = 25;
    south.startAgnstWhling = 25;
    south.startIgnrntPpl = 50;
    auto& west = AddRegion<Ocean>(map, "West Sea", {0.1f, 0.2f, 0.6f, 1});
    west.shipPrice = 900;
    west.SetWhalePopulation(12);
    auto& east = AddRegion<Ocean>(map, "East Sea", {0.1f, 0.3f, 0.7f, 1});
    east.shipPrice = 800;
    east.SetWhalePopulation(2);
}

// A build with the map and `missions` placeholder mission scenes after three
// placeholder front scenes, so the mission count is `missions`.
inline BuildList Scenes(int missions) {
    BuildList build{{"ManagmentPanel", &Build},
                    {"Splash", nullptr},
                    {"LanguageSelection", nullptr},
                    {"Opening", nullptr}};
    for (int i = 1; i <= missions; ++i) build.push_back({"Ocean " + std::to_string(i), nullptr});
    return build;
}

}  // namespace map_fixture

// Loads the fixture map on a fresh in-memory store and runs its first frame.
struct MapTest : ::testing::Test {
    void SetUp() override { ResetMissionLedger(); }
    // Plays `seconds` of game time in frames of a quarter second (a frame is
    // capped at a third of a second, so longer frames would not add up).
    void Play(double seconds) { engine.Frames(static_cast<int>(seconds * 4.0) + 1, 0.25); }
    void Load() {
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames();
    }
    template <class R>
    R& FindRegion(const char* name) {
        return *GameObject::Find(name)->GetComponent<R>();
    }
    Land& north() { return FindRegion<Land>("Northland"); }
    Land& south() { return FindRegion<Land>("Southland"); }
    Ocean& west() { return FindRegion<Ocean>("West Sea"); }
    Ocean& east() { return FindRegion<Ocean>("East Sea"); }
    Company& ovela() { return *MngmntGameHandler::instance->Ovela; }
    ZOV& zov() { return *MngmntGameHandler::instance->zov; }
    // Buys the option at `index` of what the region offers now; false if none is offered there.
    bool Buy(Region& region, std::size_t index) {
        const auto offered = region.GetOptions();
        if (!offered || index >= offered->size()) return false;
        (*offered)[index].Action()();
        return true;
    }
    std::size_t OptionCount(Region& region) {
        const auto offered = region.GetOptions();
        return offered ? offered->size() : 0;
    }

    TestEngine engine{map_fixture::Scenes(2)};
};
