// The management view: which message the map opens with, the door
// transitions that flip screens, and the operations behind the buttons.
#include "management_ui/main_menu.h"

#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/services/browser_recording_backend.h"
#include "engine/services/browser_system.h"
#include "frontend/localization_manager.h"
#include "platform/device.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/settings.h"
#include "tests/management_ui/view_scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace view_scene;

struct MainMenuTest : ::testing::Test {
    // The config is shared between tests. The scene is built later, in LoadMap(), so a test can
    // still change the config in between.
    void SetUp() override { config = {}; }

    void LoadMap() {
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        // One frame is enough for the view to start and choose its opening message; the doors need
        // many more.
        engine.Frames(1);
    }

    TestEngine engine{Build()};
    // Has to stay below the engine, because it is bound to that engine's store while the fixture
    // is constructed.
    Prefs& store = engine.prefs();
};

struct OpeningCase {
    const char* what;
    int progress;
    bool rangerRegistered;
    int balance;
    const char* expected;  // the one screen shown once the doors have opened; nullptr for none
    // Whether the cover is up after the first frame. It is false for the low-balance message too,
    // which opens without it.
    bool coverWhileClosing;
};

class OpeningCheckTest : public MainMenuTest, public ::testing::WithParamInterface<OpeningCase> {};

// The build holds five missions: progress 6 means all five are won.
TEST_P(OpeningCheckTest, AtMostOneMessageOpensInOrderOfImportance) {
    const OpeningCase& c = GetParam();
    store.SetInt("Progress", c.progress);
    // Written only when true, so the other rows also cover a store that lacks the key.
    if (c.rangerRegistered) store.SetInt("RangerRegistered", 1);
    // The player's balance is saved under the company's name and takes the place of the starting
    // balance.
    store.SetInt("Ovela", c.balance);
    LoadMap();
    EXPECT_EQ(Shown(Menu().OneClickCover), c.coverWhileClosing);

    engine.Frames(kDoorFrames);
    // Gathers every visible message instead of checking just the expected one, so a second message
    // opening as well fails the comparison.
    std::vector<std::string> shown;
    for (const Ref<GameObject>& screen :
         {Menu().VictoryMsg, Menu().RangerRegistration, Menu().LowBalMsg}) {
        if (Shown(screen)) shown.push_back(screen->name());
    }
    if (c.expected) {
        EXPECT_EQ(shown, std::vector<std::string>{c.expected});
    } else {
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_FALSE(Shown(Menu().OneClickCover));
}

// The rows sit on the limits. Progress 6 is above the five missions and wins, 5 does not. Progress
// 3 is still too early for the ranger prompt. A balance of 0 counts as low, 1 does not. Rows
// meeting several conditions at once fix the order: victory, ranger prompt, low balance.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningCheckTest,
    ::testing::Values(
        OpeningCase{"AllMissionsWonBeatsEverything", 6, false, 0, "VictoryMsg", true},
        OpeningCase{"AsManyAsMissionsIsNoVictory", 5, true, 100, nullptr, false},
        OpeningCase{"RangerPromptBeatsLowBalance", 5, false, 0, "RangerRegistration", true},
        OpeningCase{"NoRangerPromptUpToProgressThree", 3, false, 0, "LowBalMsg", false},
        OpeningCase{"RegisteredRangersGoStraightToLowBalance", 4, true, 0, "LowBalMsg", false},
        OpeningCase{"ADebtIsALowBalance", 1, false, -5, "LowBalMsg", false},
        OpeningCase{"AnyMoneyLeftOpensNothing", 1, false, 1, nullptr, false}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(MainMenuTest, VictoryWipesTheStoreAtOnce) {
    store.SetInt("Progress", kOceanMissions + 1);
    store.SetString("LanguageSet", "English");
    LoadMap();
    // Checked after a single frame: the wipe does not wait for the doors to bring up the message.
    EXPECT_TRUE(store.Entries().empty());
}

// A build of the map alone: no missions and no language scene.
TEST(MainMenuMapOnly, ABuildWithoutMissionsHasNothingToWin) {
    // There is no fixture here to reset the shared config, so the test does it itself.
    config = {};
    TestEngine mapOnly{{{"ManagmentPanel", &BuildView}}};
    // A marker: a victory would wipe the store and take this value with it.
    mapOnly.prefs().SetInt("Gems", 7);
    ASSERT_TRUE(mapOnly.LoadScene("ManagmentPanel"));
    mapOnly.Frames(kDoorFrames);
    EXPECT_FALSE(Shown(Menu().VictoryMsg));
    EXPECT_EQ(mapOnly.prefs().GetInt("Gems"), 7);
}

TEST_F(MainMenuTest, TheSameOperationOpensAndThenClosesItsScreen) {
    LoadMap();
    Menu().ToUpgrade();
    EXPECT_TRUE(Shown(Menu().OneClickCover));
    EXPECT_FALSE(Shown(Menu().UpgradeMnu)) << "nothing changes until the doors are shut";
    engine.Frames(kDoorFrames);
    EXPECT_TRUE(Shown(Menu().UpgradeMnu));
    EXPECT_FALSE(Shown(Menu().OneClickCover));

    // The same call again: it flips the screen's present state, so it closes what it opened.
    Menu().ToUpgrade();
    engine.Frames(kDoorFrames);
    EXPECT_FALSE(Shown(Menu().UpgradeMnu));
}

TEST_F(MainMenuTest, WithoutDoorsTheScreenChangesAtOnce) {
    // Read by the builder, so it must be set before LoadMap().
    config.withDoors = false;
    LoadMap();
    Menu().ToUpgrade();
    // No frame has run since the call, so the change happened inside it.
    EXPECT_TRUE(Shown(Menu().UpgradeMnu));
    EXPECT_FALSE(Shown(Menu().OneClickCover)) << "no cover left up for doors that never shut";
}

TEST_F(MainMenuTest, OperationsPickTheirOpening) {
    LoadMap();
    Animator& doors = *Menu().anim;
    Menu().ToUpgrade();
    // Looked at before the next frame, while the doors have not yet used the trigger.
    EXPECT_TRUE(doors.IsTriggerSet("OpenFull"));
    engine.Frames(kDoorFrames);
    Menu().ShowRangerReg();
    EXPECT_TRUE(doors.IsTriggerSet("Open"));
    // The opening chosen by the earlier operation must not linger, or the doors would have two to
    // pick from.
    EXPECT_FALSE(doors.IsTriggerSet("OpenFull"));
}

// A second transition asked while the doors are still closing takes over:
// only its screen changes, once, and the doors open the way it asked.
TEST_F(MainMenuTest, ATransitionAskedWhileClosingReplacesTheFirst) {
    LoadMap();
    Menu().ToUpgrade();
    // Fewer frames than the doors need to shut, so the first transition has not changed its screen
    // yet.
    engine.Frames(2);
    Menu().ShowBanned();
    engine.Frames(kDoorFrames);
    EXPECT_FALSE(Shown(Menu().UpgradeMnu));
    EXPECT_TRUE(Shown(Menu().BannedMsg));
    // The upgrade screen would have used OpenFull; the opening belongs to the transition that took
    // over.
    EXPECT_EQ(Menu().anim->currentState(), "Open");
}

TEST_F(MainMenuTest, HideBannedClosesTheScreenToggledLast) {
    LoadMap();
    Menu().ShowBanned();
    engine.Frames(kDoorFrames);
    ASSERT_TRUE(Shown(Menu().BannedMsg));
    // It is given no screen: the view remembers the one toggled last and closes that.
    Menu().HideBanned();
    EXPECT_TRUE(Shown(Menu().OneClickCover));
    engine.Frames(kDoorFrames);
    EXPECT_FALSE(Shown(Menu().BannedMsg));
}

TEST_F(MainMenuTest, DoorsShutWithNoTargetOnlyLiftTheCover) {
    LoadMap();
    // Nothing has been toggled since the map opened, so the doors shut and open again without a
    // screen to flip.
    Menu().HideBanned();
    engine.Frames(kDoorFrames);
    EXPECT_FALSE(Shown(Menu().OneClickCover));
    // -1 stands for a tutorial that is not running; the shut doors must not start one that nobody
    // picked.
    EXPECT_EQ(Menu().ManagementTutorial->currStep, -1);
    EXPECT_EQ(Menu().GameplayTutorial->currStep, -1);
}

TEST_F(MainMenuTest, PickingATutorialFromTheChooserStartsItWhenTheDoorsShut) {
    LoadMap();
    Menu().ToTutorialScreen();
    // Both tutorial objects are switched off as soon as the chooser is asked for, before the doors
    // have shut.
    EXPECT_FALSE(Menu().ManagementTutorial->gameObject().activeSelf());
    EXPECT_FALSE(Menu().GameplayTutorial->gameObject().activeSelf());
    engine.Frames(kDoorFrames);
    ASSERT_TRUE(Shown(Menu().TutorialScreen));

    Menu().ToManagmentTutorial();
    // Waits just for the doors to shut, which shows that the tutorial starts then and not once
    // they are open again.
    engine.Frames(kShutFrames);
    Tutorial& tutorial = *Menu().ManagementTutorial;
    EXPECT_TRUE(tutorial.gameObject().activeSelf());
    EXPECT_EQ(tutorial.currStep, 0);
    EXPECT_TRUE(tutorial.steps[0]->gameObject().activeSelf());
    EXPECT_FALSE(Shown(Menu().TutorialScreen));
    EXPECT_EQ(Menu().GameplayTutorial->currStep, -1);

    for (const Ref<TutorialStep>& step : tutorial.steps) {
        // Each confirmation moves on to the next step, and the frame lets that step get ready
        // before its own button is pressed.
        step->okBtn->onClick.Raise();
        engine.Frames(1);
    }
    // Confirming the last step ends the tutorial, sets the step back to -1 and stores that it was
    // done.
    EXPECT_EQ(tutorial.currStep, -1);
    EXPECT_EQ(store.GetInt("Tutorial1"), 1);
}

TEST_F(MainMenuTest, TheGameplayTutorialStartsTheSameWay) {
    LoadMap();
    Menu().ToTutorialScreen();
    engine.Frames(kDoorFrames);
    Menu().ToGameplayTutorial();
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Menu().GameplayTutorial->currStep, 0);
    EXPECT_EQ(Menu().ManagementTutorial->currStep, -1);
    EXPECT_FALSE(Shown(Menu().TutorialScreen));
}

TEST_F(MainMenuTest, ShowBannedPutsTheNewGemsOnTheCounterBeforeTheMessage) {
    LoadMap();
    // A store change is not noticed by the counter itself; ShowBanned has to tell it to read
    // again.
    store.SetInt("Gems", 1250);
    Menu().ShowBanned();
    // No frame has run, so the counter is up to date while the message still waits for the doors.
    EXPECT_EQ(GameObject::Find("GemCounter")->GetComponent<Text>()->text, "1250");
    EXPECT_FALSE(Shown(Menu().BannedMsg));
    // The recording backend keeps a list of the sounds asked for, which lets the test count them
    // without playing any.
    auto* sounds = Engine::Current().GetSystem<AudioSystem>()->recording();
    EXPECT_EQ(sounds->Count(AudioEvent::Kind::AtPoint, "TestBan"), 1);
    engine.Frames(kDoorFrames);
    EXPECT_TRUE(Shown(Menu().BannedMsg));
}

TEST_F(MainMenuTest, DefeatAndRestartWipeTheStore) {
    LoadMap();
    store.SetInt("Gems", 3);
    Menu().Defeat();
    // The store is empty before the doors move; the message follows later.
    EXPECT_TRUE(store.Entries().empty());
    engine.Frames(kDoorFrames);
    EXPECT_TRUE(Shown(Menu().DefeatMsg));

    // Defeat has already emptied the store, so it needs a new entry to show that Restart wipes it
    // as well.
    store.SetInt("Gems", 3);
    // The id is kept because Menu() gives the new view after the reload; a different id proves
    // that the view was built anew.
    const ObjectId before = Menu().id();
    Menu().Restart();
    EXPECT_TRUE(store.Entries().empty());
    // The load asked for by Restart is carried out with the next frame.
    engine.Frames(1);
    ASSERT_TRUE(GameView::MainMenu::instance);
    EXPECT_NE(Menu().id(), before) << "the map is loaded again";
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
}

TEST_F(MainMenuTest, ToLanguageDropsTheLanguageAndOpensItsScene) {
    store.SetString("LanguageSet", "English");
    // Made before the map is loaded and still there afterwards: the manager survives scene
    // changes, so ToLanguage has to remove it explicitly.
    GameObject& keeper = GameObject::Create("Localization");
    keeper.AddComponent<LocalizationManager>();
    LoadMap();
    ASSERT_TRUE(LocalizationManager::instance);

    Menu().ToLanguage();
    EXPECT_EQ(store.GetString("LanguageSet", "unset"), "");
    // Must be read before the next frame, which replaces this scene and its doors.
    EXPECT_TRUE(Menu().anim->IsTriggerSet("Close"));
    engine.Frames(1);
    EXPECT_FALSE(LocalizationManager::instance);
    EXPECT_EQ(SceneManager::activeSceneName(), "LanguageSelection");
}

TEST(MainMenuMapOnly, ToLanguageStaysWhenTheBuildHasNoLanguageScene) {
    config = {};
    TestEngine mapOnly{{{"ManagmentPanel", &BuildView}}};
    mapOnly.prefs().SetString("LanguageSet", "English");
    ASSERT_TRUE(mapOnly.LoadScene("ManagmentPanel"));
    mapOnly.Frames(1);
    // Starts after the map has settled, so the count covers ToLanguage alone.
    LogCapture log;
    Menu().ToLanguage();
    mapOnly.Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The stored language is kept when there is nowhere to choose a new one.
    EXPECT_EQ(mapOnly.prefs().GetString("LanguageSet"), "English");
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
}

TEST_F(MainMenuTest, RegisteringAsARangerClosesThePromptAndOpensTheSignUpPage) {
    // Above progress 3 and with no registration stored, the map opens with the prompt.
    store.SetInt("Progress", 4);
    LoadMap();
    engine.Frames(kDoorFrames);
    ASSERT_TRUE(Shown(Menu().RangerRegistration));

    Menu().RegisterRanger();
    EXPECT_FALSE(Shown(Menu().RangerRegistration)) << "at once, without the doors";
    EXPECT_EQ(store.GetInt("RangerRegistered"), 1);
    const std::string address = Settings::GetString("rangerSignUpUrl", "");
    // Without this check a missing setting would be compared with its own fallback.
    ASSERT_FALSE(address.empty());
    EXPECT_EQ(Engine::Current().GetSystem<BrowserSystem>()->recording()->opened(),
              std::vector<std::string>{address});

    // Registered: the next load of the map does not ask again.
    engine.LoadScene("ManagmentPanel");
    // Progress is still 4, so it is the stored registration alone that keeps the prompt away.
    engine.Frames(kDoorFrames);
    EXPECT_FALSE(Shown(Menu().RangerRegistration));
}

TEST_F(MainMenuTest, TheWebButtonsOpenTheirAddresses) {
    LoadMap();
    Menu().AboutUs();
    Menu().HelpInReal();
    // The list is in the order of the calls, so swapped addresses would fail too.
    EXPECT_EQ(Engine::Current().GetSystem<BrowserSystem>()->recording()->opened(),
              (std::vector<std::string>{Settings::GetString("aboutUsUrl", ""),
                                        Settings::GetString("donationUrl", "")}));
}

TEST_F(MainMenuTest, TheOptionsBarFlipsWithAClick) {
    LoadMap();
    auto* sounds = Engine::Current().GetSystem<AudioSystem>()->recording();
    // Drops whatever the map's opening has recorded, so only the two clicks are counted.
    sounds->Clear();
    Menu().ToggleOptionsBar();
    // The bar changes within the call, without the doors.
    EXPECT_TRUE(Shown(Menu().OptionsBar));
    Menu().ToggleOptionsBar();
    EXPECT_FALSE(Shown(Menu().OptionsBar));
    EXPECT_EQ(sounds->Count(AudioEvent::Kind::Play, "TestClick"), 2);
}

TEST_F(MainMenuTest, QuitAsksTheAppToEnd) {
    LoadMap();
    EXPECT_FALSE(Application::quitRequested());
    Menu().Quit();
    // Only the request is recorded; the test process itself runs on.
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, TheLeaderboardOpensOnlyOnceSignedIn) {
    int shown = 0;
    // Listens on the service itself, so the count goes up only when the boards are really asked
    // for.
    GamesService::Current().onShowBoards.AddListener([&shown] { ++shown; });
    // LoadMap() is not used because its extra frame would give the sign-in time to move on.
    ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));  // the view asks to sign in
    LogCapture log;
    Menu().ShowLeaderboard();
    EXPECT_EQ(shown, 0) << "the sign-in has not answered yet";
    // Asking too early is ignored quietly, without a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Frames for the sign-in to answer, after which the same call opens the boards.
    engine.Frames(3);
    Menu().ShowLeaderboard();
    EXPECT_EQ(shown, 1);
}

}  // namespace
