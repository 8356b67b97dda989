// A scripted minute at sea through the headless runner: the same seed and
// script give the same mission hash, pinned so any change to what the scene
// does over that minute shows up here.
#include "app/mission_report.h"
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sixty seconds: turn the observer, steer, reverse, fire, aim across the bow.
// The first part ends while the first flock is in the air.
constexpr const char* kFirstPart =
    "axis CamH 1; aim 10 -110; wait 15; axis Horizontal 1; axis Vertical 0.5; hold Dir 2;"
    "press Missile; aim -30 -150; wait 15";
constexpr const char* kSecondPart = "wait 5; axis CamH -1; axis Horizontal 0; wait 22.98";

struct Hashes {
    std::uint64_t midFlight = 0;
    std::uint64_t end = 0;
};

void Play(SimSession& session, const char* script) {
    std::string error;
    const auto steps = ParseSimScript(script, error);
    EXPECT_TRUE(steps) << error;
    if (!steps) return;
    for (const SimStep& step : *steps) EXPECT_TRUE(session.Apply(step, error)) << error;
}

Hashes PlayAMinute(std::uint32_t seed) {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = 0.02;
    setup.seed = seed;
    setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
    auto prefs = MakeMemoryPrefs();
    // A player who has watched the controls tutorial: the minute is all sailing.
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
    SimSession session(setup, std::move(prefs));
    EXPECT_TRUE(session.Start());
    Hashes hashes;
    Play(session, kFirstPart);
    hashes.midFlight = MissionStateHash();
    Play(session, kSecondPart);
    hashes.end = MissionStateHash();
    return hashes;
}

TEST(MissionDeterminismTest, AScriptedMinuteGivesThePinnedHashOnEveryRun) {
    const Hashes first = PlayAMinute(1);
    const Hashes again = PlayAMinute(1);
    EXPECT_EQ(again.midFlight, first.midFlight);
    EXPECT_EQ(again.end, first.end);
    // What "Ocean 1" holds now (its row of the ocean table: sea, islands,
    // cameras, gulls, pools, the destroyer and escort on their slots without a
    // helicopter, the pods of whales and their healers, the HUD's bars and
    // lock box, the mission's rules and panels with its whalers coming in at
    // the row's pace, its controls tutorial, with the language loaded before
    // the scene, as a run does): update this figure whenever the scene changes.
    EXPECT_EQ(first.end, 0xeb147aa023bfc600ull) << std::hex << first.end;
    EXPECT_NE(PlayAMinute(2).midFlight, first.midFlight)
        << "the seed should reach the gulls' flights";
}

}  // namespace
