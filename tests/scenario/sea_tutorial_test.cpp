// The controls tutorial of the authored "Ocean 1": up on a player's first
// mission with the mission held still, never again once watched, and held
// apart from the pause screen's own hold.
#include "frontend/game_pause.h"
#include "frontend/tutorial.h"
#include "platform/time.h"
#include "progress/store_keys.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using authored_map::Tap;

struct SeaTutorialTest : ::testing::Test {
    SeaTutorialTest() { authored_map::RegisterTemplates(); }
    ~SeaTutorialTest() override { GamePause::ReleaseAll(); }

    void OpenMission() {
        ASSERT_TRUE(engine.LoadScene("Ocean 1"));
        engine.Frames(1);
    }
    static Tutorial& SeaTutorial() {
        return *GameObject::Find("GameplayTutorial")->GetComponent<Tutorial>();
    }
    // The mission's clock over `frames` frames, in mission seconds.
    double ClockOver(int frames) {
        const double before = Time::timeAsDouble();
        engine.Frames(frames);
        return Time::timeAsDouble() - before;
    }

    TestEngine engine{GameBuildList()};
};

TEST_F(SeaTutorialTest, TheFirstMissionWaitsForTheTutorialAndTheNextOneDoesNot) {
    OpenMission();
    EXPECT_EQ(SeaTutorial().currStep, 0);
    EXPECT_EQ(ClockOver(50), 0.0);

    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(ClockOver(1), 0.0) << "held until the last step is left";
        Tap(engine, ("GameplayTutorialStep" + std::to_string(step) + "Ok").c_str());
        engine.Frames(2);  // a step's routine moves on over frames
    }
    EXPECT_EQ(SeaTutorial().currStep, -1);
    EXPECT_EQ(engine.prefs().FindInt(StoreKeys::GameplayTutorialDone), 1);
    EXPECT_GT(ClockOver(10), 0.0);

    OpenMission();
    EXPECT_EQ(SeaTutorial().currStep, -1);
    EXPECT_GT(ClockOver(10), 0.0);
}

// Each of the two lets go only of its own hold: the mission runs once
// neither the tutorial nor the pause screen is up.
TEST_F(SeaTutorialTest, PausingDuringTheTutorialAndResumingLeavesTheMissionHeld) {
    OpenMission();
    Tap(engine, "PauseButton");
    Tap(engine, "ResumeBtn");
    EXPECT_EQ(SeaTutorial().currStep, 0);
    EXPECT_EQ(ClockOver(10), 0.0) << "the pause screen let go of the tutorial's hold";

    for (int step = 1; step <= 4; ++step) {
        Tap(engine, ("GameplayTutorialStep" + std::to_string(step) + "Ok").c_str());
        engine.Frames(2);
    }
    Tap(engine, "PauseButton");
    Tap(engine, "GameplayTutorialStep5Ok");  // under the pause screen: not reached
    EXPECT_EQ(SeaTutorial().currStep, 4);
    Tap(engine, "ResumeBtn");
    Tap(engine, "GameplayTutorialStep5Ok");
    engine.Frames(2);
    EXPECT_EQ(SeaTutorial().currStep, -1);
    EXPECT_GT(ClockOver(10), 0.0);
}

}  // namespace
