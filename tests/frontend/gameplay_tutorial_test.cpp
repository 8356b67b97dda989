/*
 * Checks that the mission's time stands still while its tutorial is open and runs again once the
 * tutorial ends or the scene is left. Each test sets the number of steps or the stored flag first,
 * then loads the mission, because the scene builder and the tutorial take these up during the
 * load. Results are read from the time scale, the current step (-1 when no step is showing) and
 * the preference that marks the tutorial as done.
 */
#include "frontend/gameplay_tutorial.h"

#include "frontend/tutorial.h"
#include "frontend/tutorial_step.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// How many steps the mission's tutorial has in the scene being built.
int stepsToBuild = 2;

// A mission scene reduced to its tutorial: steps with their own OK buttons.
void BuildMission() {
    Transform& canvas = ui_fixture::MakeCanvas();
    auto& tutorial = GameObject::Create("Tutorial").AddComponent<Tutorial>();
    tutorial.tutorialName = "GameplayTutorial";
    for (int i = 0; i < stepsToBuild; ++i) {
        GameObject& overlay = ui_fixture::MakePanel("Step", canvas, false);
        auto& step = overlay.AddComponent<TutorialStep>();
        // Buttons stand 200 apart, at x = 100, 300 and so on, so a click meant for one step cannot
        // land on another's button.
        step.okBtn = ui_fixture::MakeButton("OK", overlay.transform(),
                                            {200.0f * static_cast<float>(i) + 100.0f, 100.0f});
        tutorial.steps.push_back(step);
    }
    GameObject::Create("GameplayTutorial").AddComponent<GameplayTutorial>().tutorial = tutorial;
}

void BuildManagement() { GameObject::Create("Map"); }

struct GameplayTutorialTest : ::testing::Test {
    // The count is shared by the whole file and one test sets it to 0, so it is put back for each
    // test before a scene is built.
    GameplayTutorialTest() { stepsToBuild = 2; }

    Tutorial& OpenMission() {
        EXPECT_TRUE(engine.LoadScene("Ocean 1"));
        engine.Frames();
        return *GameObject::Find("Tutorial")->GetComponent<Tutorial>();
    }
    // The OK button of the step on screen.
    static Button& CurrentOk(const Tutorial& tutorial) {
        // Valid only while a step is showing: at -1 the cast would give a huge index.
        return *tutorial.steps[static_cast<std::size_t>(tutorial.currStep)]->okBtn;
    }

    TestEngine engine{{{"ManagmentPanel", &BuildManagement}, {"Ocean 1", &BuildMission}}};
};

TEST_F(GameplayTutorialTest, AFirstMissionStandsStillUntilTheLastStepIsLeft) {
    Tutorial& tutorial = OpenMission();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(tutorial.currStep, 0);
    engine.Frames(50);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0f) << "not even the first frame moves the mission";

    ui_fixture::Click(engine, CurrentOk(tutorial));
    EXPECT_EQ(tutorial.currStep, 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ui_fixture::Click(engine, CurrentOk(tutorial));
    EXPECT_EQ(tutorial.currStep, -1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The flag is stored once the last step is left, which is what keeps later missions from
    // pausing.
    EXPECT_EQ(engine.prefs().FindInt("GameplayTutorial"), 1);
}

TEST_F(GameplayTutorialTest, WithTheFlagStoredTheMissionIsNeverPaused) {
    engine.prefs().SetInt("GameplayTutorial", 1);
    const Tutorial& tutorial = OpenMission();
    // The scale is read before each frame as well as after the load, so a pause lasting a single
    // frame would be caught.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(Time::timeScale(), 1.0f);
        engine.Frames();
    }
    EXPECT_EQ(tutorial.currStep, -1);
}

TEST_F(GameplayTutorialTest, ATutorialWithoutStepsDoesNotLeaveTheMissionPaused) {
    // Has to come before the load, since the builder reads the count while the scene is made.
    stepsToBuild = 0;
    OpenMission();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // With no step to click through, the tutorial counts as done straight away.
    EXPECT_EQ(engine.prefs().FindInt("GameplayTutorial"), 1);
}

TEST_F(GameplayTutorialTest, LeavingTheMissionMidTutorialLetsTheNextSceneRun) {
    OpenMission();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    SceneManager::LoadScene("ManagmentPanel");
    engine.Frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Leaving midway does not count as finishing, so no flag is stored.
    EXPECT_FALSE(engine.prefs().HasKey("GameplayTutorial"));
}

}  // namespace
