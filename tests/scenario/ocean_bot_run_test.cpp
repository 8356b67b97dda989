// Every ocean played to the end by the scripted player on the upgrades its
// balance assumes: the mission is decided within a bounded time, and once:
// frames played past the decision change neither the result nor the progress.
// The same runs pin each ocean's mission hash at the decision, so any change
// to what a whole mission does (the row, the templates, the rules, the bot)
// shows up here, and a replay of the first ocean after the others proves
// the runs share no state: the same seed gives the same hash.
#include "app/assumed_upgrades.h"
#include "app/mission_report.h"
#include "app/sea_bot.h"
#include "app/sim_session.h"
#include "mission/result_screen.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr long long kFifteenMinutes = 15 * 60 * 50;  // frames of 0.02 s
constexpr std::uint32_t kSeed = 3;

struct PinnedRun {
    const char* scene;
    std::uint64_t hash;  // the mission state when it is decided
};

// Update a figure whenever what that ocean's mission does changes.
constexpr PinnedRun kRuns[] = {
    {"Ocean 1", 0xb4f125122be0626full}, {"Ocean 2", 0x9a487afd91aa58c9ull},
    {"Ocean 3", 0x5a7c425e2f7b98f8ull}, {"Ocean 4", 0xffbc020ed31d6e07ull},
    {"Ocean 5", 0x7c985f810f94069bull},
};

struct Decided {
    std::uint64_t hash = 0;
    std::string result;
    int lost = 0;
    int progress = 0;
};

class OceanBotRun {
public:
    explicit OceanBotRun(const char* scene) {
        SimSession::Setup setup;
        setup.scene = scene;
        setup.frameSeconds = 0.02;
        setup.seed = kSeed;
        setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
        auto prefs = MakeMemoryPrefs();
        prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
        WriteAssumedUpgrades(*prefs, scene);
        session_ = std::make_unique<SimSession>(setup, std::move(prefs));
    }

    // Plays to the decision; false when the mission did not start or was not decided.
    bool PlayToTheEnd(Decided& decided) {
        if (!session_->Start()) return false;
        if (!PlayWithBot(*session_, kFifteenMinutes, kSeed).decided) return false;
        const ResultScreen* results = ResultScreen::instance.get();
        if (results == nullptr) return false;
        decided.hash = MissionStateHash();
        decided.result = results->RsltStrng;
        decided.lost = results->NumWhalesLost;
        decided.progress = Progress();
        return true;
    }

    int Progress() { return session_->engine().prefs().GetInt(StoreKeys::Progress, 0); }
    SimSession& session() { return *session_; }

private:
    std::unique_ptr<SimSession> session_;
};

TEST(OceanBotRunTest, EveryOceanIsDecidedOnceWithinFifteenMinutesWithItsPinnedHash) {
    std::uint64_t firstHash = 0;
    for (const PinnedRun& pinned : kRuns) {
        SCOPED_TRACE(pinned.scene);
        OceanBotRun run(pinned.scene);
        Decided decided;
        ASSERT_TRUE(run.PlayToTheEnd(decided));
        EXPECT_EQ(decided.hash, pinned.hash) << std::hex << "0x" << decided.hash;
        if (&pinned == &kRuns[0]) firstHash = decided.hash;
        run.session().RunFrames(500);
        const ResultScreen* results = ResultScreen::instance.get();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->RsltStrng, decided.result);
        EXPECT_EQ(run.Progress(), decided.progress);
        EXPECT_GE(results->NumWhalesLost, decided.lost);
    }
    OceanBotRun replay(kRuns[0].scene);
    Decided again;
    ASSERT_TRUE(replay.PlayToTheEnd(again));
    EXPECT_EQ(again.hash, firstHash) << "the same seed plays the same mission";
}

}  // namespace
