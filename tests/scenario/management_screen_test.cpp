// The authored management screen, played through taps: the low-balance
// message and its free coins, the upgrade shop, the first tutorial, and the
// options bar.
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/services/browser_recording_backend.h"
#include "engine/services/browser_system.h"
#include "frontend/tutorial.h"
#include "management/company.h"
#include "management/mngmnt_game_handler.h"
#include "management_ui/door_animation_names.h"
#include "management_ui/main_menu.h"
#include "management_ui/score_layer.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/ref.h"
#include "platform/settings.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/in_field_profit_loss.h"
#include "tests/scenario/authored_map.h"
#include "tests/support/quiet_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace authored_map;

using ManagementScreenTest = AuthoredMapTest;

// The store is set to a zero balance before the map opens, because the map reads the stored coins
// on the way in. The grant must then show in four places: the company's balance, the counter, the
// store, and a text floated over the map.
TEST_F(ManagementScreenTest, ABrokePlayerIsShownTheMessageAndGetsTheFreeCoins) {
    store.SetInt("Ovela", 0);
    OpenMap();
    EXPECT_EQ(TextOf("MoneyValue"), "0");
    EXPECT_EQ(Active("OneClickCover"), nullptr) << "the map opened this one itself";

    // The message opens and is closed again by the grant within this window, so a single look at
    // the end would miss it. The flag is taken before each frame and stays set once the message
    // has been seen.
    bool messageSeen = false;
    for (int frame = 0; frame < 2 * kDoorFrames; ++frame) {
        messageSeen = messageSeen || Active("LowBalMsg") != nullptr;
        engine.Frames(1);
    }
    EXPECT_TRUE(messageSeen);
    EXPECT_EQ(Active("LowBalMsg"), nullptr) << "the grant closes it";
    EXPECT_EQ(Balance(), 1000);
    EXPECT_EQ(TextOf("MoneyValue"), "1000");
    EXPECT_EQ(store.GetInt("Ovela"), 1000);
    // Just the key's presence is checked here, whatever value is stored under it.
    EXPECT_TRUE(store.HasKey("FreeCoins"));
    // The coins float in from the counter once the doors are open again.
    bool floated = false;
    // Both labels must sit on the same child, so a "+1000" on one text and "Free coins" on another
    // do not count. A child lacking either label is passed over before its text is read.
    for (Transform* child : ScoreLayer::instance->transform().children()) {
        const Transform* score = child->Find("Score");
        const Transform* cause = child->Find("Operation");
        floated = floated ||
                  (score && cause && score->gameObject().GetComponent<Text>()->text == "+1000" &&
                   cause->gameObject().GetComponent<Text>()->text == "Free coins");
    }
    EXPECT_TRUE(floated) << "the grant says where the money came from";
}

// The price comes out of the starting gems: 1000 - 80 = 920. The new figure must reach the store,
// the map's counter and the shop's own counter, which are separate texts that could drift apart.
TEST_F(ManagementScreenTest, APlayerBuysAnUpgradeWithGems) {
    OpenMap();
    ASSERT_EQ(TextOf("GemValue"), "1000");
    Tap(engine, "UpgradesBtn");
    engine.Frames(kDoorFrames);
    ASSERT_NE(Active("UpgradeMnu"), nullptr);
    EXPECT_EQ(TextOf("Upgrade4Name"), "Speed");
    EXPECT_EQ(TextOf("Upgrade4PriceValue"), "80");

    Tap(engine, "Upgrade4Buy");
    // The level is stored under the upgrade's shown name, "Speed", which is the key the next test
    // sets to put the upgrade at its top level.
    EXPECT_EQ(store.GetInt("Speed"), 1);
    EXPECT_EQ(store.GetInt("Gems"), 920);
    EXPECT_EQ(TextOf("GemValue"), "920");
    EXPECT_EQ(TextOf("UpgradeGemValue"), "920");

    Tap(engine, "CloseUpgradesBtn");
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Active("UpgradeMnu"), nullptr);
}

// Level 6 is the top one for this upgrade. The level is stored before the map opens, so the shop
// already meets it at the maximum.
TEST_F(ManagementScreenTest, AMaxedUpgradeSaysMaxAndSellsNothing) {
    store.SetInt("Speed", 6);
    OpenMap();
    // The options are opened first so that the screen change has something to close; otherwise the
    // check on the bar below would hold without proving anything.
    Tap(engine, "OptionsBtn");
    Tap(engine, "UpgradesBtn");
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Active("OptionsBar"), nullptr) << "a screen change closes the options";
    EXPECT_EQ(TextOf("Upgrade4BuyCaption"), "MAX");
    EXPECT_EQ(Active("Upgrade4Price"), nullptr) << "no price for a level that cannot be had";
    // The neighbouring row still offers its upgrade, so the maximum is judged row by row and not
    // for the whole shop.
    EXPECT_EQ(TextOf("Upgrade3BuyCaption"), "Upgrade");
}

// The 50 gems are fewer than the first upgrade costs. A refused purchase must leave them untouched
// and explain itself in a message that its own button closes.
TEST_F(ManagementScreenTest, AnUpgradeTheGemsCannotPayForShowsTheGemMessage) {
    store.SetInt("Gems", 50);
    OpenMap();
    Tap(engine, "UpgradesBtn");
    engine.Frames(kDoorFrames);
    Tap(engine, "Upgrade0Buy");
    ASSERT_NE(Active("GemMessage"), nullptr);
    EXPECT_EQ(TextOf("GemMessageTitle"), "Not enough gems");
    EXPECT_EQ(store.GetInt("Gems"), 50);
    Tap(engine, "CloseGemMessageBtn");
    EXPECT_EQ(Active("GemMessage"), nullptr);
}

TEST_F(ManagementScreenTest, TheCoverSwallowsTapsWhileTheDoorsMove) {
    OpenMap();
    Tap(engine, "UpgradesBtn");
    // No door frames are run between the tap and this check, so the doors are still moving and the
    // cover must already be up.
    ASSERT_NE(Active("OneClickCover"), nullptr);
    const auto* options = GameObject::Find("OptionsBtn")->GetComponent<RectTransform>();
    // The tap is sent to a point on the screen, the centre of the options button, so it lands on
    // whatever lies on top there. That is what lets the cover take it.
    Input::Tap(options->rect().center());
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Active("OptionsBar"), nullptr);
    // The swallowed tap must not disturb the screen change already under way: the shop still
    // arrives.
    EXPECT_NE(Active("UpgradeMnu"), nullptr);
}

// This walk uses nothing but each step's Ok button; the test further down advances by doing what
// the steps ask.
TEST_F(ManagementScreenTest, TheFirstTutorialRunsToItsEndByTappingItsButtons) {
    OpenMap();
    Tap(engine, "OptionsBtn");
    ASSERT_NE(Active("OptionsBar"), nullptr);
    Tap(engine, "TutorialsBtn");
    engine.Frames(kDoorFrames);
    ASSERT_NE(Active("TutorialScreen"), nullptr);
    Tap(engine, "ManagementTutorialBtn");
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Active("TutorialScreen"), nullptr);

    Tutorial& tutorial = *GameView::MainMenu::instance->ManagementTutorial;
    ASSERT_EQ(tutorial.tutorialName, "Tutorial1");
    // The number of steps is read from the tutorial, so added steps are walked too, provided their
    // objects follow the same numbering. The lower bound keeps the loop from passing on an empty
    // list.
    const int steps = static_cast<int>(tutorial.steps.size());
    ASSERT_GE(steps, 5);
    // The objects are numbered from 1 and currStep from 0: "ManagementTutorialStep3" belongs to
    // currStep 2. A step out of order stops the test at once, before the wrong button is tapped.
    for (int i = 1; i <= steps; ++i) {
        const std::string step = "ManagementTutorialStep" + std::to_string(i);
        ASSERT_EQ(tutorial.currStep, i - 1);
        const std::string text = TextOf((step + "Text").c_str());
        EXPECT_NE(text, LocalizationManager::kMissingText) << step;
        // The length check catches a step whose text is present but blank or a mere stub.
        EXPECT_GT(text.size(), 20u) << step;
        Tap(engine, (step + "Ok").c_str());
    }
    // A finished tutorial has no current step, shown as -1, and is recorded as done under its
    // tutorialName.
    EXPECT_EQ(tutorial.currStep, -1);
    EXPECT_EQ(store.GetInt("Tutorial1"), 1);
    EXPECT_EQ(Active("ManagementTutorialStep1"), nullptr);
}

// The chooser parts the doors around itself; its Close (and Esc) opens them
// all the way again, as a message's close does, rather than leaving them
// half shut over the map.
TEST_F(ManagementScreenTest, ClosingTheTutorialChooserOpensTheDoorsAllTheWay) {
    // Each pass opens the map again, so closing by key starts from the same screen as closing by
    // button. The animator is looked up inside the loop for the same reason: it must belong to the
    // map of the current pass.
    for (const bool byKey : {false, true}) {
        OpenMap();
        engine.Frames(2 * kDoorFrames);
        Tap(engine, "OptionsBtn");
        Tap(engine, "TutorialsBtn");
        engine.Frames(2 * kDoorFrames);
        ASSERT_NE(Active("TutorialScreen"), nullptr);
        const Animator& doors = *GameView::MainMenu::instance->GetComponent<Animator>();
        EXPECT_EQ(doors.currentState(), DoorStates::Open) << "parted around the chooser";
        if (byKey) {
            // The key is down for a single frame and then released, so it is not still held while
            // the doors move.
            Input::SetButtonDown(InputNames::Cancel);
            engine.Frames(1);
            Input::SetButtonUp(InputNames::Cancel);
        } else {
            Tap(engine, "CloseTutorialsBtn");
        }
        engine.Frames(2 * kDoorFrames);
        EXPECT_EQ(Active("TutorialScreen"), nullptr);
        EXPECT_EQ(doors.currentState(), DoorStates::OpenFull) << (byKey ? "Esc" : "Close");
    }
}

// The map's tutorial frames what each step talks about and moves on when the
// player does what the step asks.
TEST_F(ManagementScreenTest, TheFirstTutorialPointsAtThingsAndAdvancesOnTheAction) {
    OpenMap();
    Tap(engine, "OptionsBtn");
    Tap(engine, "TutorialsBtn");
    engine.Frames(kDoorFrames);
    Tap(engine, "ManagementTutorialBtn");
    engine.Frames(kDoorFrames);
    const Tutorial& tutorial = *GameView::MainMenu::instance->ManagementTutorial;
    ASSERT_EQ(tutorial.currStep, 0);
    EXPECT_NE(Active("HighlightRivalMeter"), nullptr) << "the goal points at the rival's meter";
    Tap(engine, "ManagementTutorialStep1Ok");
    engine.Frames(2);
    ASSERT_EQ(tutorial.currStep, 1);
    EXPECT_NE(Active("HighlightOceania"), nullptr) << "the first land is the cheapest";
    EXPECT_EQ(Active("HighlightRivalMeter"), nullptr);

    // The opening the steps lead to: an ambassador, free funds, then a ship
    // where the rival hunts; each step moves on as its action is taken.
    const struct {
        const char* tap;
        int stepAfter;
        const char* framed;  // the next step's highlight
    } actions[] = {
        {"Oceania", 2, "HighlightActionsPanel"},
        {"Action0", 3, "HighlightActionsPanel"},   // hire
        {"Action0", 4, "HighlightNorthAtlantic"},  // raise funds
        {"NorthAtlantic", 4, "HighlightNorthAtlantic"},
        {"Action0", 5, "HighlightNorthAtlantic"},  // buy a ship
    };
    for (const auto& action : actions) {
        Tap(engine, action.tap);
        engine.Frames(3);
        EXPECT_EQ(tutorial.currStep, action.stepAfter) << "after tapping " << action.tap;
        EXPECT_NE(Active(action.framed), nullptr) << "after tapping " << action.tap;
    }
    // The fund raising started in the third row takes two minutes and only a few frames have
    // passed, so its income is not in this balance. What is left is the starting money less the
    // ambassador and the ship.
    const Company& ovela = *MngmntGameHandler::PlayerCompany();
    EXPECT_GE(ovela.bankBalance(), 50) << "the opening leaves the entry to a mission";
}

TEST_F(ManagementScreenTest, TheOptionsBarOpensTheWebPagesAndTheBoards) {
    OpenMap();
    engine.Frames(3);  // the view's sign-in answers
    Tap(engine, "OptionsBtn");
    Tap(engine, "AboutUsBtn");
    Tap(engine, "DonateBtn");
    // The whole list is compared, so the order of the two pages counts and an extra page opened by
    // either button would fail too.
    EXPECT_EQ(Engine::Current().GetSystem<BrowserSystem>()->recording()->opened(),
              (std::vector<std::string>{Settings::GetString("aboutUsUrl", ""),
                                        Settings::GetString("donationUrl", "")}));

    // The bar is not reopened before this tap: the web page buttons leave it standing, while the
    // boards close it.
    Tap(engine, "LeaderboardBtn");
    ASSERT_NE(Active("LeaderboardPanel"), nullptr);
    EXPECT_EQ(Active("OptionsBar"), nullptr) << "closed under the boards";
    EXPECT_EQ(TextOf("Board0Name"), "Whales saved");
    EXPECT_EQ(TextOf("Board0Best"), "0");
    Tap(engine, "CloseLeaderboardBtn");
    EXPECT_EQ(Active("LeaderboardPanel"), nullptr);
}

TEST_F(ManagementScreenTest, RestartingAsksFirstAndThenStartsOver) {
    OpenMap();
    // Twelve differs from the 1000 gems of a fresh store, so it tells the two answers apart:
    // cancelling leaves 12, confirming brings back 1000.
    store.SetInt("Gems", 12);
    Tap(engine, "OptionsBtn");
    Tap(engine, "RestartBtn");
    ASSERT_NE(Active("RestartConfirm"), nullptr);
    EXPECT_EQ(Active("OptionsBar"), nullptr) << "the question does not stand over the bar";
    Tap(engine, "CancelRestartBtn");
    EXPECT_EQ(Active("RestartConfirm"), nullptr);
    EXPECT_EQ(store.GetInt("Gems"), 12);

    Tap(engine, "OptionsBtn");
    Tap(engine, "RestartBtn");
    Tap(engine, "ConfirmRestartBtn");
    // The restart is given two frames to bring up the new map before the store is read.
    engine.Frames(2);
    EXPECT_EQ(store.GetInt("Gems"), 1000) << "the map starts again from a fresh store";
    EXPECT_EQ(Active("OptionsBar"), nullptr);
}

TEST_F(ManagementScreenTest, TheRangerPromptCanWaitForLater) {
    // This much progress is enough to bring up the registration prompt as the map opens.
    store.SetInt("Progress", 4);
    OpenMap();
    engine.Frames(kDoorFrames);
    ASSERT_NE(Active("RangerRegistration"), nullptr);
    Tap(engine, "LaterBtn");
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Active("RangerRegistration"), nullptr);
    // Putting it off must not leave the key behind, since that would record a registration that
    // never took place.
    EXPECT_FALSE(store.HasKey("RangerRegistered"));
}

TEST_F(ManagementScreenTest, AGainFloatsOverTheMapFromTheAuthoredTemplate) {
    OpenMap();
    ScoreLayer::instance->CreateScore({300.0f, 400.0f, 0.0f}, "Funds", "+120", UiKit::Palette::Gain,
                                      {0.0f, 15.0f, 0.0f}, ScoreDeltaText::ScoreDirection::Up);
    // The newest text is the layer's last child (the rival may have floated texts of its own).
    Transform& layer = ScoreLayer::instance->transform();
    ASSERT_GT(layer.childCount(), 0);
    // The object is held across the frames below because its place in the layer may change as
    // other texts are added. Reading it afterwards also shows that it was hidden and not
    // destroyed.
    Ref<GameObject> shown = layer.GetChild(layer.childCount() - 1)->gameObject();
    EXPECT_TRUE(shown->activeSelf());
    const Transform* label = shown->transform().Find("Score");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<Text>()->text, "+120");
    engine.Frames(150);  // three seconds: longer than it lives
    EXPECT_FALSE(shown->activeSelf()) << "hidden, kept for the next result";
}

// Coins paid out ring the till; coins coming in do not.
TEST_F(ManagementScreenTest, SpendingCoinsRingsTheTillAndAGainDoesNot) {
    OpenMap();
    const auto& heard = *Engine::Current().GetSystem<AudioSystem>()->recording();
    const auto tills = [&] { return heard.Count(AudioEvent::Kind::Play, ClipNames::Spend); };
    // Opening the map may already have rung the till, so the checks count from here and not from
    // zero.
    const int before = tills();
    Company* player = MngmntGameHandler::PlayerCompany();
    ASSERT_TRUE(player);
    // No frames are run after these calls: the sound is asked for within TakeLoss itself.
    player->TakeLoss(10);
    EXPECT_EQ(tills(), before + 1);
    player->TakeProfit(25);
    // A loss of nothing is silent as well, so the count stays where the loss of 10 left it.
    player->TakeLoss(0);
    EXPECT_EQ(tills(), before + 1);
}

}  // namespace
