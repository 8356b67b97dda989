// The map's tutorials starting by themselves on the authored map: which one a
// load starts, what holds the second back, and that none opens over a
// message the map opened as it loaded.
#include "engine/services/settings_system.h"
#include "frontend/tutorial.h"
#include "management/land.h"
#include "management/region.h"
#include "management_ui/main_menu.h"
#include "management_ui/tutorial_guide.h"
#include "platform/ui.h"
#include "tests/scenario/authored_map.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace authored_map;

struct TutorialStartTest : ::testing::Test {
    void SetUp() override {
        ResetMissionLedger();
        RegisterTemplates();
        ChooseLanguage("English");
        // The ranger prompt's key request goes nowhere outside the machine.
        engine.engine().GetSystem<SettingsSystem>()->ReadText(
            R"({"keyEndpointUrl": "http://127.0.0.1:)" +
                std::to_string(LoopbackHttpServer::ClosedPort()) + R"("})",
            "the test");
    }
    void OpenMap() {
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames(1);
    }
    static GameView::MainMenu& menu() { return *GameView::MainMenu::instance; }
    static int StepOf(const Ref<Tutorial>& tutorial) { return tutorial ? tutorial->currStep : -2; }
    static int First() { return StepOf(menu().ManagementTutorial); }
    static int Second() { return StepOf(menu().ManagementTutorial2); }
    static Land& Oceania() { return *GameObject::Find("Oceania")->GetComponent<Land>(); }
    // Hires an ambassador in Oceania and starts raising funds there, as the
    // second tutorial has the player do.
    void StartAnOperationInOceania() {
        Oceania().SelectRegion();
        engine.Frames(1);
        (*Oceania().GetOptions())[0].Action()();
        engine.Frames(1);
        (*Oceania().GetOptions())[0].Action()();
        engine.Frames(1);
        ASSERT_GT(Oceania().remainingSeconds, 0.0f);
    }

    TestEngine engine{BuildWithFiveOceans()};
    Prefs& store = engine.prefs();
};

TEST_F(TutorialStartTest, AFreshGameStartsTheFirstTutorialAtItsFirstStep) {
    OpenMap();
    EXPECT_EQ(First(), 0);
    EXPECT_EQ(Second(), -1);
}

// The second waits while an operation runs in its land, on any load, and
// starts on the first load after it has ended, in play or while the game was
// closed.
TEST_F(TutorialStartTest, TheSecondTutorialWaitsForTheOperationInItsLandToEnd) {
    for (const bool endsWhileClosed : {false, true}) {
        store.DeleteAll();
        store.SetInt("Tutorial1", 1);
        OpenMap();
        EXPECT_EQ(First(), -1);
        EXPECT_EQ(Second(), 0) << "nothing runs in Oceania yet";
        StartAnOperationInOceania();
        const float runs = Oceania().remainingSeconds;

        OpenMap();
        EXPECT_EQ(Second(), -1) << "started over a running operation";
        if (endsWhileClosed) {
            engine.Restart(runs + 5.0);
            ChooseLanguage("English");
        } else {
            engine.Frames(static_cast<int>(runs / 0.25f) + 8, 0.25);
            ASSERT_LE(Oceania().remainingSeconds, 0.0f);
        }
        OpenMap();
        EXPECT_EQ(Second(), 0) << (endsWhileClosed ? "ended while closed" : "ended in play");
    }
}

TEST_F(TutorialStartTest, WithBothFlagsStoredNothingStarts) {
    store.SetInt("Tutorial1", 1);
    store.SetInt("Tutorial2", 1);
    OpenMap();
    EXPECT_EQ(First(), -1);
    EXPECT_EQ(Second(), -1);
}

// The ranger prompt opens on every load until the player signs up: the
// tutorial waits behind it and starts once it is closed.
TEST_F(TutorialStartTest, ATutorialWaitsForTheRangerPromptToClose) {
    store.SetInt("Progress", 4);
    OpenMap();
    engine.Frames(kDoorFrames);
    ASSERT_NE(Active("RangerRegistration"), nullptr);
    EXPECT_EQ(First(), -1) << "opened over the prompt";
    Tap(engine, "LaterBtn");
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Active("RangerRegistration"), nullptr);
    EXPECT_EQ(First(), 0);
}

// Victory and defeat wipe the store as the map loads, so the first tutorial
// is due again; it waits behind the message until the new game starts.
TEST_F(TutorialStartTest, NoTutorialOpensOverTheEndOfAGame) {
    const struct {
        const char* message;
        const char* restartButton;
        const char* key;
        int value;
    } cases[] = {
        {"VictoryMsg", "VictoryRestartBtn", "Progress", 6},  // all five oceans won
        {"DefeatMsg", "DefeatRestartBtn", "ZOV", 90000},     // the rival is rich enough
    };
    for (const auto& c : cases) {
        store.SetInt("Tutorial1", 1);
        store.SetInt(c.key, c.value);
        OpenMap();
        engine.Frames(2 * kDoorFrames);
        ASSERT_NE(Active(c.message), nullptr) << c.message;
        EXPECT_EQ(First(), -1) << "opened over " << c.message;
        Tap(engine, c.restartButton);
        engine.Frames(2);
        EXPECT_EQ(First(), 0) << "after " << c.message;
    }
}

// Every step box of both map tutorials keeps clear of what it frames, of the
// land it talks about and of the region panels beside the map, whatever the
// window's shape (the UI scale stops at two thirds in small windows, so the
// map gets narrower than the boxes are authored).
TEST_F(TutorialStartTest, NoStepBoxCoversWhatItPointsAtOrThePanels) {
    const auto rectOf = [](const char* name) {
        const GameObject* found = GameObject::Find(name);
        const auto* rect = found ? found->GetComponent<RectTransform>() : nullptr;
        return rect ? rect->rect() : Rect{};
    };
    const auto overlap = [](Rect a, Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const struct {
        int width, height;
    } shapes[] = {{640, 360}, {1280, 720}, {1024, 768}, {1920, 1080}, {800, 600}};
    for (const auto& shape : shapes) {
        Screen::SetSize(shape.width, shape.height);
        RectTransform::SetUiScale(std::max(std::min(static_cast<float>(shape.width) / 1280.0f,
                                                    static_cast<float>(shape.height) / 720.0f),
                                           2.0f / 3.0f));
        const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        for (const bool second : {false, true}) {
            store.DeleteAll();
            if (second) store.SetInt("Tutorial1", 1);
            OpenMap();
            const Ref<Tutorial> tutorial =
                second ? menu().ManagementTutorial2 : menu().ManagementTutorial;
            ASSERT_EQ(tutorial->currStep, 0) << at;
            const std::string prefix = second ? "AmbassadorTutorialStep" : "ManagementTutorialStep";
            for (int step = 1; tutorial->currStep == step - 1; ++step) {
                engine.Frames(2);
                const std::string box = prefix + std::to_string(step);
                const Rect shown = rectOf(box.c_str());
                const std::string where = box + " at " + at;
                for (const char* panel : {"StatsPanel", "ActionsPanel", "SelectedRegion"}) {
                    EXPECT_FALSE(overlap(shown, rectOf(panel))) << where << " covers " << panel;
                }
                if (second) {
                    EXPECT_FALSE(overlap(shown, rectOf("Oceania"))) << where;
                }
                std::vector<GameView::HighlightFrame*> frames;
                GameObject::FindObjectsOfType(frames);
                for (const GameView::HighlightFrame* frame : frames) {
                    if (frame->target) {
                        EXPECT_FALSE(overlap(shown, frame->target->rect()))
                            << where << " covers " << frame->target->gameObject().name();
                    }
                }
                const std::string ok = box + "Ok";
                Tap(engine, GameObject::Find(ok) ? ok.c_str() : "Oceania");
                engine.Frames(2);
            }
            EXPECT_EQ(tutorial->currStep, -1) << at << " ran to its end";
        }
    }
    Screen::SetSize(1280, 720);
    RectTransform::SetUiScale(1.0f);
}

}  // namespace
