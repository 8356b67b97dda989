#include "frontend/tutorial.h"

#include "frontend/tutorial_step.h"
#include "frontend/tutorial_step_btn_assigner.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui_fixture::Click;
using ui_fixture::MakeButton;
using ui_fixture::MakePanel;

struct TutorialTest : ::testing::Test {
    // Adds a hidden step overlay; with `withOk` it carries its own OK button.
    TutorialStep& AddStep(const char* name, bool withOk) {
        GameObject& overlay = MakePanel(name, canvas, false);
        auto& step = overlay.AddComponent<TutorialStep>();
        if (withOk) step.okBtn = MakeButton("OK", overlay.transform(), {600.0f, 100.0f});
        tutorial.steps.push_back(step);
        return step;
    }

    TestEngine engine;
    Transform& canvas = ui_fixture::MakeCanvas();
    Tutorial& tutorial = GameObject::Create("Tutorial").AddComponent<Tutorial>();
    int ends = 0;

    TutorialTest() {
        tutorial.tutorialName = "Tutorial1";
        tutorial.onTutorialEnd.AddListener([this] { ++ends; });
    }
};

TEST_F(TutorialTest, ATutorialWithoutStepsEndsAtOnce) {
    tutorial.NextStep();
    EXPECT_EQ(tutorial.currStep, -1);
    EXPECT_EQ(engine.prefs().FindInt("Tutorial1"), 1);
    EXPECT_EQ(ends, 1);
}

// The first step points at a real button of the interface that stays on
// screen; the second has its own OK button.
TEST_F(TutorialTest, StepsAdvanceOnlyWhenTheirButtonIsClickedAndLeavingUnhooksIt) {
    Button& menu = MakeButton("Menu", canvas, {100.0f, 100.0f});
    TutorialStep& pointAtMenu = AddStep("Step0", false);
    pointAtMenu.okBtn = menu;
    TutorialStep& withOk = AddStep("Step1", true);
    engine.Frames();

    tutorial.NextStep();
    EXPECT_EQ(tutorial.currStep, 0);
    EXPECT_TRUE(pointAtMenu.gameObject().activeSelf());
    EXPECT_FALSE(withOk.gameObject().activeSelf());

    Input::Tap({1000.0f, 600.0f});  // beside every button
    engine.Frames(3);
    EXPECT_EQ(tutorial.currStep, 0);

    Click(engine, menu);
    EXPECT_EQ(tutorial.currStep, 1);
    EXPECT_FALSE(pointAtMenu.gameObject().activeSelf());
    EXPECT_TRUE(withOk.gameObject().activeSelf());
    EXPECT_EQ(menu.onClick.listenerCount(), 0);
    Click(engine, menu);
    EXPECT_EQ(tutorial.currStep, 1) << "a left step's button no longer moves the tutorial";

    Click(engine, *withOk.okBtn);
    EXPECT_EQ(tutorial.currStep, -1);
    EXPECT_FALSE(withOk.gameObject().activeSelf());
    EXPECT_EQ(engine.prefs().FindInt("Tutorial1"), 1);
    EXPECT_EQ(ends, 1);

    // A replay starts from the first step again and ends the same way.
    tutorial.NextStep();
    EXPECT_EQ(tutorial.currStep, 0);
    Click(engine, menu);
    Click(engine, *withOk.okBtn);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(menu.onClick.listenerCount(), 0);
}

TEST_F(TutorialTest, AStepRunsWhileTheGameIsPaused) {
    TutorialStep& step = AddStep("Step0", true);
    Time::SetTimeScale(0.0f);
    tutorial.NextStep();
    engine.Frames(2);
    Click(engine, *step.okBtn);
    EXPECT_EQ(ends, 1);
}

// The step points at the second action button of a panel that is filled only
// when the player selects a region.
struct PointedStepTest : TutorialTest {
    GameObject& actions = MakePanel("Actions", canvas);
    TutorialStep& step = AddStep("PressSecondAction", false);

    PointedStepTest() {
        auto& assigner = step.gameObject().AddComponent<TutorialStepBtnAssigner>();
        assigner.index = 1;
        assigner.BtnParent = actions.transform();
        engine.Frames();
    }

    std::vector<Button*> FillActions() {
        return {&MakeButton("Hire", actions.transform(), {100.0f, 300.0f}),
                &MakeButton("Funds", actions.transform(), {300.0f, 300.0f})};
    }
};

TEST_F(PointedStepTest, AButtonBuiltLaterBecomesLiveTheFrameAfterItExists) {
    tutorial.NextStep();
    engine.Frames(5);
    EXPECT_EQ(tutorial.currStep, 0);
    EXPECT_TRUE(step.gameObject().activeSelf());
    EXPECT_FALSE(step.okBtn);

    const std::vector<Button*> buttons = FillActions();
    ui_fixture::Tap(*buttons[1]);  // delivered before the step has seen the button
    engine.Frames();
    EXPECT_EQ(tutorial.currStep, 0);
    EXPECT_EQ(step.okBtn, buttons[1]);

    Click(engine, *buttons[0]);
    EXPECT_EQ(tutorial.currStep, 0) << "only the button at the step's index counts";
    Click(engine, *buttons[1]);
    EXPECT_EQ(ends, 1);
}

// Selecting the region again rebuilds the panel's buttons; the step follows
// the new button instead of waiting on the destroyed one for ever.
TEST_F(PointedStepTest, ARebuiltButtonIsFollowed) {
    tutorial.NextStep();
    std::vector<Button*> buttons = FillActions();
    engine.Frames(2);
    ASSERT_EQ(step.okBtn, buttons[1]);

    for (Button* button : buttons) Destroy(button->gameObject());
    buttons = FillActions();  // same frame, as a panel refill does
    engine.Frames(2);
    EXPECT_EQ(step.okBtn, buttons[1]);
    Click(engine, *buttons[1]);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(buttons[1]->onClick.listenerCount(), 0);
}

}  // namespace
