// Whole sessions on the authored map, played headless through the runner's
// session with scripted steps, as a designer checks the balance.
#include "app/sim_session.h"
#include "management/land.h"
#include "management/mngmnt_game_handler.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "platform/prefs.h"
#include "progress/global_functions.h"
#include "progress/in_field_profit_loss.h"
#include "tests/support/quiet_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A map step: what it does and its number.
SimStep Step(SimStep::Kind kind, double value) {
    SimStep step;
    step.kind = kind;
    step.value = value;
    return step;
}

// Every session in these tests starts from this instant, which is where the year 2026 expected by
// the last test comes from.
SystemTime Start() { return SystemTime{std::chrono::seconds{1772366400}}; }  // 2026-03-01T12:00:00Z

// Gives each test its own started session on in-memory prefs, so nothing stored there by one test
// reaches the next. Because the session is built in SetUp, a failed ASSERT there makes GoogleTest
// skip the test body, which would otherwise use a session that never started.
struct HeadlessPlayTest : ::testing::Test {
    void SetUp() override {
        ResetMissionLedger();
        SimSession::Setup setup;
        setup.frameSeconds = 0.25;  // coarse frames keep long sessions quick
        setup.fixedClockStart = Start();
        session = std::make_unique<SimSession>(setup, MakeMemoryPrefs());
        ASSERT_TRUE(session->Start());
    }

    // Hides the free Step inside this fixture: here the call plays the step at once, while the
    // plain TESTs below get the free one, which only builds a SimStep. A failing ASSERT leaves
    // this helper only, so the test body goes on after it.
    void Step(SimStep::Kind kind, double value = 0.0) {
        std::string error;
        SimStep step;
        step.kind = kind;
        step.value = value;
        ASSERT_TRUE(session->Apply(step, error)) << error;
    }
    // Taps the region unless it is selected already (a second tap would unselect it).
    void Select(int index) {
        const Region* selected = RegionHandler::instance->SelectedRegion();
        if (!selected || selected->regionIndex() != index) Step(SimStep::Kind::Select, index);
    }
    // Searches the live objects on every call and keeps nothing, so calling it again after a step
    // shows the scene as it is then.
    template <class R>
    std::vector<R*> All() {
        std::vector<R*> found;
        GameObject::FindObjectsOfType(found);
        return found;
    }
    // Matches on both type and index, and throws rather than returning null, so callers can chain
    // straight into the region; GoogleTest reports the exception as a failure of that test.
    template <class R>
    R& At(int index) {
        for (R* region : All<R>()) {
            if (region->regionIndex() == index) return *region;
        }
        throw std::out_of_range("no region " + std::to_string(index));
    }
    // Takes the lowest index, not the first one found. With no ocean at all it returns the
    // starting 1048576, which At then refuses by throwing.
    int FirstOcean() {
        int first = 1 << 20;
        for (Ocean* ocean : All<Ocean>()) first = std::min(first, ocean->regionIndex());
        return first;
    }
    Prefs& store() { return session->engine().prefs(); }
    ZOV& zov() { return *MngmntGameHandler::instance->zov; }
    Company& ovela() { return *MngmntGameHandler::instance->Ovela; }

    std::unique_ptr<SimSession> session;
};

TEST_F(HeadlessPlayTest, TheMapHasEightLandsAndFiveOceansUnderOneParent) {
    const auto lands = All<Land>();
    const auto oceans = All<Ocean>();
    EXPECT_GE(lands.size(), 8u);
    EXPECT_GE(oceans.size(), 5u);
    const Transform* parent = lands.front()->transform().parent();
    // Without the null check, regions that all sat at the root would agree with each other and
    // pass the loop.
    ASSERT_NE(parent, nullptr);
    for (Region* region : All<Region>())
        EXPECT_EQ(region->transform().parent(), parent) << region->name();
}

TEST_F(HeadlessPlayTest, LeftAloneForTenMinutesTheRivalSpreadsAndHunts) {
    const int firstOcean = FirstOcean();
    // Read before the run, since the hunt is proved by a drop from this value. At 0.25 s a frame,
    // the 600 s are 2400 frames.
    const int whalesBefore = At<Ocean>(firstOcean).whalePopulation();
    session->RunFor(600);
    EXPECT_TRUE(GlobalFunctions::IsZOVPresent(firstOcean)) << "the first ocean is claimed first";
    EXPECT_LT(At<Ocean>(firstOcean).whalePopulation(), whalesBefore) << "and hunted";
    EXPECT_GE(zov().Branches().size(), 1u) << "branches open within the first minutes";
    for (const char* key : {"LastFishingTime", "LastBranchTime", "LastSpotTime", "LastMonthTime"}) {
        EXPECT_TRUE(store().HasKey(key)) << key;
    }
    EXPECT_EQ(store().GetInt("ZOV"), zov().bankBalance())
        << "every change of the balance is stored";
    EXPECT_GT(store().GetInt("WhaleReserves"), 100) << "hunts fill the stock";
}

TEST_F(HeadlessPlayTest, AnAmbassadorsCampaignResumesAfterAClosedGameAndProtestsBanTheRival) {
    // Oceania: cheap and half against, the natural first ban.
    int target = -1;
    for (Land* land : All<Land>()) {
        if (land->name().find("Oceania") != std::string::npos) target = land->regionIndex();
    }
    ASSERT_GE(target, 0);
    Select(target);
    Step(SimStep::Kind::Click, 0);  // hire an ambassador
    ASSERT_TRUE(At<Land>(target).OvelaPresent());
    Step(SimStep::Kind::Click, 1);  // awareness campaign
    const int duration = At<Land>(target).awarenessCmpn.time;
    ASSERT_GT(At<Land>(target).remainingSeconds, 0.0f);

    // Closes the game for half the campaign. If it lasts 60 s, about 30 s must remain on
    // reopening; a timer that stood still while closed would show nearly 60.
    Step(SimStep::Kind::Close, duration / 2.0);
    EXPECT_NEAR(At<Land>(target).remainingSeconds, duration / 2.0, 2.0)
        << "the true remaining time";
    session->RunFor(duration / 2.0 + 2);
    EXPECT_EQ(GlobalFunctions::GetLastOperation(target), "");

    const int gemsBefore = store().GetInt("Gems");
    // The limit of 40 rounds ends the loop even when no ban comes, and the ASSERT after it then
    // reports that.
    for (int round = 0; round < 40 && !At<Land>(target).ZOVDemolished; ++round) {
        Land& land = At<Land>(target);
        Select(target);
        // Protest when it can be paid for, else raise funds (free) first.
        const bool protest =
            ovela().bankBalance() >= land.protest.price && land.GetOptions()->size() > 2;
        // Button 0 hired the ambassador earlier; now that one is present it raises funds, and
        // button 2 calls the protest. The size test above keeps button 2 from being pressed while
        // it is not offered.
        Step(SimStep::Kind::Click, protest ? 2 : 0);
        session->RunFor((protest ? land.protest.time : land.fundRaising.time) + 1);
    }
    ASSERT_TRUE(At<Land>(target).ZOVDemolished) << "a focused player bans the rival";
    EXPECT_TRUE(GlobalFunctions::IsZOVDemolished(target));
    // One ban is worth the protest's price both in gems and in score: at a price of 50, gems rise
    // by 50 and the total score is 50, so no other ban may have counted.
    EXPECT_EQ(store().GetInt("Gems"), gemsBefore + At<Land>(target).protest.price);
    EXPECT_EQ(GlobalFunctions::GetTotalZOROBanScore(), At<Land>(target).protest.price);
}

TEST_F(HeadlessPlayTest, AWeekClosedFiresEachTimerOnce) {
    store().SetInt("Tutorial1", 1);  // the rival claims any ocean, not only the first
    session->RunFor(600);
    const std::size_t branches = zov().Branches().size();
    const std::size_t zones = zov().WhalingZones().size();
    ASSERT_LT(branches, All<Land>().size()) << "a land must be left for the week's branch";
    ASSERT_LT(zones, All<Ocean>().size());
    Step(SimStep::Kind::Close, 7 * 24 * 3600.0);
    session->RunFrames(1);
    // Every timer stamped at the reopening, once.
    EXPECT_LT(GlobalFunctions::GetRemainingMnthTime(), 5.0f);
    EXPECT_LT(GlobalFunctions::GetRemainingMarketingTime(), 5.0f);
    // A pick of a land or an ocean it holds already tries again on the next frame.
    session->RunFrames(40);
    // Exactly one more, not at least one: a timer that made up for every period missed in the
    // 604800 s would add several. The 40 frames give 10 s of play for the retries.
    EXPECT_EQ(zov().Branches().size(), branches + 1) << "one branch for the whole week";
    EXPECT_EQ(zov().WhalingZones().size(), zones + 1);
}

// A step longer than the clock's longest frame is played as several, so a
// wait is as many seconds of play as of wall clock.
TEST(HeadlessRunnerTest, LongStepsPlayAsManyCappedFramesAndNamesAreLocalised) {
    ResetMissionLedger();
    SimSession::Setup setup;
    setup.frameSeconds = 5.0;
    setup.fixedClockStart = Start();
    setup.language = "Spanish";
    SimSession session(setup, MakeMemoryPrefs());
    ASSERT_TRUE(session.Start());
    Land* oceania = nullptr;
    std::vector<Land*> lands;
    GameObject::FindObjectsOfType(lands);
    for (Land* land : lands) {
        if (land->name().find("Oceania") != std::string::npos) oceania = land;
    }
    ASSERT_NE(oceania, nullptr);
    std::string error;
    // Selects the land, hires the ambassador, then presses the same button again, which by now
    // starts the fund-raising.
    for (const SimStep& step : {Step(SimStep::Kind::Select, oceania->regionIndex()),
                                Step(SimStep::Kind::Click, 0), Step(SimStep::Kind::Click, 0)}) {
        ASSERT_TRUE(session.Apply(step, error)) << error;
    }
    const float duration = static_cast<float>(oceania->fundRaising.time);
    ASSERT_GT(duration, 60.0f);
    // Taken after the clicks, so the clock difference covers the wait alone, while
    // remainingSeconds has also lost the 5 s frame of the last click. With a duration of 120 s,
    // 115 are left after the click and 55 after the wait.
    const SystemTime before = session.now();
    ASSERT_TRUE(session.Apply(Step(SimStep::Kind::Wait, 60.0), error)) << error;
    EXPECT_NEAR(std::chrono::duration<double>(session.now() - before).count(), 60.0, 1e-3);
    EXPECT_NEAR(oceania->remainingSeconds, duration - 65.0f, 0.01f)
        << "60 s waited and the 5 s of the click that started it";

    const std::string report = session.ReportJson(0, false);
    EXPECT_EQ(report.find("Localized text not found"), std::string::npos) << report;
    EXPECT_NE(report.find(oceania->currOperation.name), std::string::npos);
    EXPECT_EQ(oceania->currOperation.name, "Recaudación");
}

TEST(HeadlessRunnerTest, InstantsOutsideTheClocksRangeAreRefused) {
    for (const char* inside : {"2026-03-01T12:00:00Z", "1970-01-01 00:00:00"})
        EXPECT_TRUE(WithinClockRange(inside)) << inside;
    for (const char* outside : {"9999-12-31T23:00:00Z", "1500-01-01T00:00:00Z", "2262-06-01"})
        EXPECT_FALSE(WithinClockRange(outside)) << outside;

    ResetMissionLedger();
    SimSession::Setup setup;
    setup.fixedClockStart = Start();
    SimSession session(setup, MakeMemoryPrefs());
    ASSERT_TRUE(session.Start());
    std::string error;
    EXPECT_FALSE(session.Apply(Step(SimStep::Kind::Close, 1e10), error)) << "317 years closed";
    EXPECT_NE(error.find("year"), std::string::npos) << error;
    // Comparing the year is enough: had the close been accepted, the clock would read 2343.
    EXPECT_EQ(IsoInstant(session.now()).substr(0, 4), "2026") << "the clock did not move";
}

}  // namespace
