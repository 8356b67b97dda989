// A scripted minute at sea through the headless runner: the same seed and
// script give the same mission hash, pinned so any change to what the scene
// does over that minute shows up here.
#include "app/mission_report.h"
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "platform/prefs.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sixty seconds: turn the observer, steer, reverse, fire, aim across the bow.
constexpr const char* kScript =
    "axis CamH 1; aim 10 -110; wait 15; axis Horizontal 1; axis Vertical 0.5; hold Dir 2;"
    "press Missile; aim -30 -150; wait 20; axis CamH -1; axis Horizontal 0; wait 22.98";

std::uint64_t PlayAMinute(std::uint32_t seed) {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = 0.02;
    setup.seed = seed;
    setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
    SimSession session(setup, MakeMemoryPrefs());
    EXPECT_TRUE(session.Start());
    std::string error;
    const auto steps = ParseSimScript(kScript, error);
    EXPECT_TRUE(steps) << error;
    for (const SimStep& step : *steps) EXPECT_TRUE(session.Apply(step, error)) << error;
    return MissionStateHash();
}

TEST(MissionDeterminismTest, AScriptedMinuteGivesThePinnedHashOnEveryRun) {
    const std::uint64_t first = PlayAMinute(1);
    EXPECT_EQ(PlayAMinute(1), first);
    // What "Ocean 1" holds now (sea, islands, cameras, gulls, pools and the
    // vessels on their slots, the mission's rules and panels, with the
    // language loaded before the scene, as a run does): update this figure
    // whenever the scene changes.
    EXPECT_EQ(first, 0x89df994764761dd0ull) << std::hex << first;
    EXPECT_NE(PlayAMinute(2), first) << "the seed should reach the gulls' flights";
}

}  // namespace
