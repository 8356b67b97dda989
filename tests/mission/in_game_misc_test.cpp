// Pause and leave: the pause screen shares the clock with the controls
// tutorial, and leaving asks first, books nothing and opens the map running.
#include "mission/in_game_misc.h"

#include "frontend/game_pause.h"
#include "frontend/gameplay_tutorial.h"
#include "frontend/tutorial.h"
#include "frontend/tutorial_step.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "progress/global_functions.h"
#include "progress/in_field_profit_loss.h"
#include "tests/support/quiet_ledger.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// The clock's rate as the map's objects wake.
float rateWhenTheMapWoke = -1.0f;

// Reads the rate in Awake, as the map comes up, because a hold released only later would go
// unnoticed by a check made after the load.
class MapProbe : public Component {
public:
    void Awake() override { rateWhenTheMapWoke = Time::timeScale(); }
};

void BuildMap() { GameObject::Create("Map").AddComponent<MapProbe>(); }

GameObject& Panel(const char* name) {
    GameObject& panel = GameObject::Create(name);
    panel.SetActive(false);
    return panel;
}

// A mission reduced to its pause and leave: two panels, the confirmation,
// and the controls tutorial with one step still to read.
void BuildMission() {
    auto& misc = GameObject::Create("InGameMisc").AddComponent<InGameMisc>();
    misc.PauseScreen = Panel("PauseScreen");
    misc.ResultScreen = Panel("ResultScreen");
    misc.LeaveConfirm = Panel("LeaveConfirm");
    auto& tutorial = GameObject::Create("Tutorial").AddComponent<Tutorial>();
    // The same name is the key under which OpenMission marks the tutorial as watched, so the two
    // have to stay equal.
    tutorial.tutorialName = "GameplayTutorial";
    GameObject& step = Panel("Step");
    tutorial.steps.push_back(step.AddComponent<TutorialStep>());
    GameObject::Create("GameplayTutorial").AddComponent<GameplayTutorial>().tutorial = tutorial;
}

struct InGameMiscTest : ::testing::Test {
    InGameMiscTest() {
        ResetMissionLedger();
        // The variable outlives a test; -1 is no rate the clock is expected to take, so a map that
        // never woke cannot pass for a running one.
        rateWhenTheMapWoke = -1.0f;
    }
    // Holds are not tied to the fixture's objects, so a test that ends paused could leave the next
    // one with a stopped clock.
    ~InGameMiscTest() override { GamePause::ReleaseAll(); }

    InGameMisc& OpenMission(bool tutorialWatched) {
        // Written before the scene loads, so that the mark is there when the tutorial starts and
        // decides whether to show its step.
        if (tutorialWatched) engine.prefs().SetInt("GameplayTutorial", 1);
        // EXPECT rather than ASSERT, which returns without a value and so does not compile in a
        // function that returns a reference.
        EXPECT_TRUE(engine.LoadScene("Ocean 1"));
        engine.Frames(1);
        return *GameObject::Find("InGameMisc")->GetComponent<InGameMisc>();
    }
    static bool Shown(const Ref<GameObject>& panel) { return panel->activeSelf(); }

    TestEngine engine{{{"ManagmentPanel", &BuildMap}, {"Ocean 1", &BuildMission}}};
};

TEST_F(InGameMiscTest, ThePauseScreenAndTheTutorialEachHoldTheClockUntilBothLetGo) {
    InGameMisc& misc = OpenMission(/*tutorialWatched=*/false);
    auto& tutorial = *GameObject::Find("GameplayTutorial")->GetComponent<GameplayTutorial>();
    ASSERT_EQ(Time::timeScale(), 0.0f) << "the tutorial's step is up";

    misc.ShowPauseScreen();
    misc.HidePauseScreen();
    EXPECT_FALSE(Shown(misc.PauseScreen));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "closing the pause screen leaves the tutorial paused";

    misc.ShowPauseScreen();
    tutorial.TutorialEnded();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the tutorial's end leaves the pause screen paused";
    misc.HidePauseScreen();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    misc.PauseGame();
    misc.PauseGame();
    // Two pauses by the same owner need one release; a plain counter would still stand at 1 here
    // and keep the clock stopped.
    misc.UnPauseGame();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "one owner holds once";
    misc.ShowResults();
    EXPECT_TRUE(Shown(misc.ResultScreen));
}

TEST_F(InGameMiscTest, LeavingThroughThePauseScreenAsksFirstBooksNothingAndOpensTheMapRunning) {
    InGameMisc& misc = OpenMission(/*tutorialWatched=*/false);
    misc.ShowPauseScreen();
    misc.AskToLeave();
    // Gives a scene change requested too early the time to happen.
    engine.Frames(2);
    EXPECT_TRUE(Shown(misc.LeaveConfirm));
    EXPECT_EQ(SceneManager::activeSceneName(), "Ocean 1") << "only the confirmation leaves";
    misc.CancelLeave();
    EXPECT_FALSE(Shown(misc.LeaveConfirm));
    EXPECT_TRUE(Shown(misc.PauseScreen));

    misc.AskToLeave();
    // The tutorial and the pause screen both still hold the clock here, and leaving has to drop
    // both holds before the map's objects wake. misc belongs to the scene being left, so nothing
    // below uses it.
    misc.ToMainMenu();  // the confirmation's button
    engine.Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
    EXPECT_EQ(rateWhenTheMapWoke, 1.0f) << "under the tutorial's hold and the pause screen's";
    EXPECT_FALSE(GamePause::IsHeld());
    EXPECT_EQ(GlobalFunctions::GetProgress(), 1);
    EXPECT_EQ(GlobalFunctions::GetWhalesLost(), 0);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("Ovela"), 0);
}

TEST_F(InGameMiscTest, WithoutItsPanelThePauseScreenDoesNotStopTheClock) {
    // Watched, so that the tutorial holds nothing and the rate of 1 depends on the pause screen
    // alone.
    InGameMisc& misc = OpenMission(/*tutorialWatched=*/true);
    misc.PauseScreen.Reset();
    misc.ShowPauseScreen();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "there would be no way to resume";
}

}  // namespace
