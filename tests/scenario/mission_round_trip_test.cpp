// The map -> sea -> map round trip through the headless runner: a ship bought
// in an ocean the rival hunts, "Protect Whales" during the hunt, the mission
// decided at sea, "back to map" on the result panel, and the map booking the
// result exactly once.
#include "app/sim_session.h"
#include "management/mngmnt_game_handler.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "management/zov.h"
#include "mission/game_manager.h"
#include "mission/result_screen.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "progress/global_functions.h"
#include "progress/global_vals.h"
#include "progress/store_keys.h"
#include "tests/support/quiet_ledger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the mission ends with: the three scores and the whales whalers carried off.
struct Outcome {
    const char* name;
    bool won;
    int damage;
    int treated;
    int lost;
    int carriedOff;
};

struct MissionRoundTripTest : ::testing::TestWithParam<Outcome> {
    void SetUp() override {
        ResetMissionLedger();
        GlobalVals::LastWhaledOcean = GlobalVals::kNoOcean;
        SimSession::Setup setup;
        setup.frameSeconds = 0.25;  // coarse frames while the map waits for a hunt
        setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
        auto prefs = MakeMemoryPrefs();
        prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);  // the sea starts at once
        prefs->SetInt("Tutorial1", 1);
        prefs->SetInt("Tutorial2", 1);
        session = std::make_unique<SimSession>(setup, std::move(prefs));
        ASSERT_TRUE(session->Start());
        session->RunFrames(1);
    }

    void Apply(SimStep::Kind kind, double value) {
        SimStep step;
        step.kind = kind;
        step.value = value;
        std::string error;
        ASSERT_TRUE(session->Apply(step, error)) << error;
    }
    void Select(const Ocean& ocean) {
        const Region* selected = RegionHandler::instance->SelectedRegion();
        if (selected != &ocean) Apply(SimStep::Kind::Select, ocean.regionIndex());
    }
    // The first ocean the rival whales in, where the next hunt comes.
    Ocean* HuntedOcean() {
        std::vector<Ocean*> oceans;
        GameObject::FindObjectsOfType(oceans);
        for (Ocean* ocean : oceans) {
            if (ocean->ZOVPresent() && !ocean->ZOVDemolished) return ocean;
        }
        return nullptr;
    }
    // A finger on the button's centre, and the frame that delivers it.
    void Tap(const char* name) {
        GameObject* target = GameObject::Find(name);
        ASSERT_NE(target, nullptr) << name << " is not on screen";
        const auto corners = target->GetComponent<RectTransform>()->screenCorners();
        Input::Tap((corners[0] + corners[2]) * 0.5f);
        session->RunFrames(1);
    }
    Prefs& store() { return session->engine().prefs(); }

    std::unique_ptr<SimSession> session;
};

TEST_P(MissionRoundTripTest, ProtectWhalesGoesToSeaAndBackAndTheMapBooksTheResultOnce) {
    const Outcome& outcome = GetParam();
    Ocean* ocean = HuntedOcean();
    ASSERT_NE(ocean, nullptr) << "the rival whales nowhere on a fresh map";
    const int index = ocean->regionIndex();
    Select(*ocean);
    Apply(SimStep::Kind::Click, 0);  // "Buy Ship"
    ASSERT_TRUE(GlobalFunctions::IsOvelaPresent(index));
    for (int second = 0; second < 600 && !ocean->HuntRunning(); ++second) session->RunFor(1.0);
    ASSERT_TRUE(ocean->HuntRunning()) << "no hunt within ten minutes";
    Select(*ocean);

    const int ovelaBefore = MngmntGameHandler::instance->Ovela->bankBalance() - 50;
    const int zovBefore = MngmntGameHandler::instance->zov->bankBalance();
    const int stockBefore = MngmntGameHandler::instance->zov->WhaleReserves();
    const int productsPerWhale = MngmntGameHandler::instance->zov->ProductsPerWhale;
    Apply(SimStep::Kind::Click, 0);  // "Protect Whales"
    ASSERT_EQ(SceneManager::activeSceneName(), "Ocean 1") << "progress 1 plays the first ocean";
    EXPECT_EQ(GlobalVals::LastWhaledOcean, index);

    session->RunFrames(4);
    GameManager* manager = GameManager::instance.get();
    ResultScreen* results = ResultScreen::instance.get();
    ASSERT_TRUE(manager && results);
    // The fight itself is the whalers' and the bot's; here the scores are set
    // and the mission decided as the fight would leave them.
    results->NumZOVDmg = outcome.damage;
    results->NumTreatedWhales = outcome.treated;
    results->NumWhalesLost = outcome.lost - outcome.carriedOff;
    manager->FishTakenAway(outcome.carriedOff);
    if (outcome.won) {
        manager->SucceedMission();
    } else {
        manager->FailMission(MissionRule::WhalesLost);
    }
    ASSERT_TRUE(manager->decided());
    session->RunFrames(1);
    Tap("BackToMapBtn");
    ASSERT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
    session->RunFrames(1);

    const int profit =
        outcome.treated + static_cast<int>(static_cast<float>(outcome.damage) * 0.2f);
    const int ovelaAfter = ovelaBefore + profit - outcome.lost * 50;
    const int zovAfter = zovBefore - outcome.damage;
    const int stockAfter = stockBefore + outcome.carriedOff * productsPerWhale;
    const auto expectBooked = [&](const char* load) {
        SCOPED_TRACE(load);
        EXPECT_EQ(MngmntGameHandler::instance->Ovela->bankBalance(), ovelaAfter);
        EXPECT_EQ(MngmntGameHandler::instance->zov->bankBalance(), zovAfter);
        EXPECT_EQ(MngmntGameHandler::instance->zov->WhaleReserves(), stockAfter);
        EXPECT_EQ(GlobalFunctions::GetProgress(), outcome.won ? 2 : 1);
        EXPECT_EQ(GlobalFunctions::IsZOVDemolished(index), outcome.won);
        const Ocean* back = HuntedOcean();
        EXPECT_TRUE(!outcome.won || !back || back->regionIndex() != index)
            << "a won ocean is banned on the map";
    };
    expectBooked("first load");
    SceneManager::LoadScene("ManagmentPanel");
    session->RunFrames(1);
    expectBooked("second load applies nothing");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MissionRoundTripTest,
                         ::testing::Values(Outcome{"Won", true, 40, 3, 2, 0},
                                           Outcome{"Lost", false, 12, 1, 6, 2}),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
