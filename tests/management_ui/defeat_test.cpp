// The rival wins when its balance reaches GlobalVals::ZOVWinBankBalance: the
// view opens the defeat, once, on the map's opening or at the change that got
// it there.
#include "management/zov.h"
#include "management_ui/main_menu.h"
#include "platform/prefs.h"
#include "progress/global_vals.h"
#include "progress/in_field_profit_loss.h"
#include "tests/management_ui/view_scene.h"
#include "tests/support/quiet_ledger.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace view_scene;

// The view's scene with the rival beside the player; its timers never come due.
void BuildViewWithRival() {
    BuildView();
    auto& zov = GameObject::Create("ZOV").AddComponent<ZOV>();
    zov.companyName = "ZOV";
    zov.startingBankBal = 20000;
    for (ZOV::OperationVar* timer : {&zov.fishing, &zov.marketing, &zov.newBranchCreation,
                                     &zov.newWhlingSpot, &zov.monthTick}) {
        timer->Interval = 1e12f;
    }
    GameObject::Find("MngmntGameHandler")->GetComponent<MngmntGameHandler>()->zov = zov;
}

BuildList BuildWithRival() {
    BuildList build = Build();
    for (SceneEntry& scene : build) {
        if (scene.name == "ManagmentPanel") scene.build = &BuildViewWithRival;
    }
    return build;
}

struct DefeatTest : ::testing::Test {
    void SetUp() override {
        config = {};
        ResetMissionLedger();
    }
    void LoadMap() {
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames(1);
    }
    static ZOV& Rival() { return *MngmntGameHandler::instance->zov; }
    static std::vector<std::string> ShownScreens() {
        std::vector<std::string> shown;
        for (const Ref<GameObject>& screen :
             {Menu().VictoryMsg, Menu().DefeatMsg, Menu().RangerRegistration, Menu().LowBalMsg}) {
            if (Shown(screen)) shown.push_back(screen->name());
        }
        return shown;
    }

    TestEngine engine{BuildWithRival()};
    Prefs& store = engine.prefs();
};

struct OpeningCase {
    const char* what;
    int progress;
    int rivalBalance;
    const char* expected;  // the one screen shown once the doors have opened; nullptr for none
};

class DefeatOnOpeningTest : public DefeatTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DefeatOnOpeningTest, TheRivalsWinIsCheckedRightAfterVictory) {
    const OpeningCase& c = GetParam();
    store.SetInt("Progress", c.progress);
    store.SetInt("ZOV", c.rivalBalance);
    LoadMap();
    engine.Frames(kDoorFrames);
    if (c.expected) {
        EXPECT_EQ(ShownScreens(), std::vector<std::string>{c.expected});
    } else {
        EXPECT_TRUE(ShownScreens().empty());
    }
}

// Progress 4 without a ranger sign-up would open the ranger prompt; six wins all five missions.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefeatOnOpeningTest,
    ::testing::Values(OpeningCase{"OneShortIsNoDefeat", 1, 79999, nullptr},
                      OpeningCase{"ReachingIsEnough", 1, 80000, "DefeatMsg"},
                      OpeningCase{"DefeatBeatsTheRangerPrompt", 4, 95000, "DefeatMsg"},
                      OpeningCase{"VictoryStillComesFirst", 6, 95000, "VictoryMsg"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(DefeatTest, AWinOnOpeningWipesTheStoreAndFreezesTheRival) {
    store.SetInt("ZOV", 80000);
    store.SetInt("Gems", 3);
    LoadMap();
    engine.Frames(kDoorFrames);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(Rival().enabled()) << "its timers would fill the wiped store again";
}

TEST_F(DefeatTest, TheChangeThatReachesTheWinDefeatsOnceAndLeavesTheStoreEmpty) {
    store.SetInt("ZOV", 79000);
    LoadMap();
    Rival().TakeProfit(999);
    engine.Frames(kDoorFrames);
    EXPECT_TRUE(ShownScreens().empty());
    EXPECT_TRUE(Rival().enabled());

    Rival().TakeProfit(1);
    ASSERT_EQ(Rival().bankBalance(), GlobalVals::ZOVWinBankBalance);
    EXPECT_FALSE(Rival().enabled());
    engine.Frames(kDoorFrames);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"DefeatMsg"});
    // Wiped after the winning balance was stored, so a relaunch starts afresh.
    EXPECT_TRUE(store.Entries().empty());

    // Later changes neither wipe again nor close the message.
    store.SetInt("Gems", 3);
    Rival().TakeLoss(5000);
    Rival().TakeProfit(5000);
    engine.Frames(kDoorFrames);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"DefeatMsg"});
    EXPECT_EQ(store.GetInt("Gems", -1), 3);
}

TEST_F(DefeatTest, WhatStillEndsAfterADefeatIsWipedWhenTheGameCloses) {
    store.SetInt("ZOV", 80000);
    LoadMap();
    engine.Frames(kDoorFrames);
    ASSERT_TRUE(Shown(Menu().DefeatMsg));
    store.SetInt("WhaleReserves", 900);  // as a hunt that ends behind the message stores it
    engine.Restart();
    EXPECT_TRUE(engine.prefs().Entries().empty());
}

TEST_F(DefeatTest, AfterAVictoryTheRivalCanNoLongerWin) {
    store.SetInt("Progress", kOceanMissions + 1);
    LoadMap();
    engine.Frames(kDoorFrames);
    Rival().TakeProfit(static_cast<std::uint32_t>(GlobalVals::ZOVWinBankBalance));
    engine.Frames(kDoorFrames);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"VictoryMsg"});
}

// A won game starts the next one afresh, like a lost one: nothing the rival or
// a running operation writes behind the message survives the map.
TEST_F(DefeatTest, AfterAVictoryTheRivalStopsAndTheStoreStaysEmpty) {
    store.SetInt("Progress", kOceanMissions + 1);
    store.SetInt("ZOV", 17000);
    LoadMap();
    engine.Frames(kDoorFrames);
    ASSERT_TRUE(Shown(Menu().VictoryMsg));
    EXPECT_FALSE(Rival().enabled()) << "its timers would fill the wiped store again";
    store.SetInt("WhaleReserves", 900);  // as a hunt that ends behind the message stores it
    engine.Restart();
    EXPECT_TRUE(engine.prefs().Entries().empty());
}

}  // namespace
