// The settings screen of the authored map, opened from the options bar and
// played with taps as a player would.
#include "engine/input/input_system.h"
#include "platform/options.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

namespace {

using namespace authored_map;

struct SettingsScreenTest : AuthoredMapTest {
    void OpenSettings() {
        OpenMap();
        engine.Frames(kDoorFrames);
        Tap(engine, "OptionsBtn");
        Tap(engine, "SettingsBtn");
        engine.Frames(1);
    }
};

TEST_F(SettingsScreenTest, TheOptionsBarOpensItWithTheCurrentValues) {
    OpenSettings();
    ASSERT_NE(Active("SettingsPanel"), nullptr);
    EXPECT_EQ(Active("OptionsBar"), nullptr) << "the bar closes behind the screen";
    EXPECT_EQ(TextOf("MasterVolumeValue"), "100%");
    EXPECT_EQ(TextOf("MusicVolumeValue"), "60%");
    EXPECT_EQ(TextOf("PauseInBackgroundValue"), "Off");
    EXPECT_EQ(TextOf("TextSizeValue"), "100%");
    // The controls are listed in the player's language, each with its bindings.
    Tap(engine, "SettingsTabShip");
    EXPECT_EQ(Active("MasterVolumeValue"), nullptr) << "one page at a time";
    EXPECT_EQ(TextOf("ControlSteerUpName"), "Steer up");
    EXPECT_EQ(TextOf("ControlSteerUpKeyCaption"), "W / Up arrow");
    EXPECT_EQ(TextOf("ControlDirPadCaption"), "B button");
}

TEST_F(SettingsScreenTest, StepsChangeTheOptionsAtOnceAndStopAtTheEnds) {
    OpenSettings();
    Tap(engine, "MusicVolumeDown");
    EXPECT_FLOAT_EQ(Options::Current().musicVolume, 0.5f);
    EXPECT_EQ(TextOf("MusicVolumeValue"), "50%");
    // Already at full: a step up changes nothing.
    Tap(engine, "MasterVolumeUp");
    EXPECT_FLOAT_EQ(Options::Current().masterVolume, 1.0f);
    for (int i = 0; i < 12; ++i) Tap(engine, "EffectsVolumeDown");
    EXPECT_FLOAT_EQ(Options::Current().effectsVolume, 0.0f);
    EXPECT_EQ(TextOf("EffectsVolumeValue"), "0%");

    Tap(engine, "PauseInBackgroundUp");
    EXPECT_TRUE(Options::Current().pauseOnFocusLoss);
    EXPECT_EQ(TextOf("PauseInBackgroundValue"), "On");

    Tap(engine, "CloseSettingsBtn");
    EXPECT_EQ(Active("SettingsPanel"), nullptr);
}

// A key chosen on the screen binds at once, the screen says so in the
// player's words, and the tutorial that names the control names the new key.
TEST_F(SettingsScreenTest, AChosenKeyBindsSaysWhoHadItAndReachesTheTutorialText) {
    OpenSettings();
    InputState& keys = InputSystem::Current()->state();
    const auto press = [&](InputKey key) {
        keys.SetKey(key, true);
        engine.Frames(1);
        keys.SetKey(key, false);
        engine.Frames(1);
    };
    Tap(engine, "SettingsTabShip");
    Tap(engine, "ControlDirKey");
    EXPECT_EQ(TextOf("BindingMessage"), "Press a key for Reverse. Esc cancels.");
    press(InputKey::Space);
    EXPECT_EQ(TextOf("ControlDirKeyCaption"), "Space");
    EXPECT_EQ(TextOf("ControlMissileKeyCaption"), "R");
    EXPECT_EQ(TextOf("BindingMessage"),
              "Space was already bound to Fire missile; it now does Reverse, and Fire missile "
              "takes R.");

    Tap(engine, "ControlSteerUpKey");
    press(InputKey::Escape);
    EXPECT_NE(Active("SettingsPanel"), nullptr) << "the Esc that cancels does not close";
    EXPECT_EQ(TextOf("BindingMessage"), "Nothing was changed.");
    Tap(engine, "ControlSteerUpKey");
    press(InputKey::T);
    EXPECT_EQ(TextOf("ControlSteerUpKeyCaption"), "T");
    EXPECT_EQ(TextOf("BindingMessage"), "Steer up: T.");

    Tap(engine, "CloseSettingsBtn");
    Tap(engine, "OptionsBtn");
    Tap(engine, "TutorialsBtn");
    engine.Frames(kDoorFrames);
    Tap(engine, "GameplayTutorialBtn");
    engine.Frames(kDoorFrames);
    EXPECT_EQ(TextOf("GameplayTutorialStep1Text"),
              "Steer your ship with the left stick on the screen; on a gamepad: left stick; on a "
              "keyboard: TASD.");

    OpenSettings();
    Tap(engine, "SettingsTabShip");
    Tap(engine, "SettingsPageShipReset");
    EXPECT_EQ(TextOf("ControlDirKeyCaption"), "R");
    EXPECT_EQ(TextOf("ControlSteerUpKeyCaption"), "W / Up arrow");
    EXPECT_EQ(TextOf("BindingMessage"), "Every control is back to its default.");
}

}  // namespace

namespace {

// The smallest window the game allows, at the UI scale's floor: the canvas is
// taller in layout units than the settings panel's authored height allows.
TEST_F(SettingsScreenTest, AtTheSmallestWindowThePanelShrinksToShowItsTitleAndCloseButton) {
    Screen::SetSize(640, 360);
    RectTransform::SetUiScale(2.0f / 3.0f);
    OpenSettings();
    engine.Frames(1);
    Tap(engine, "SettingsTabMenus");
    for (const char* name :
         {"SettingsPanelTitle", "CloseSettingsBtn", "ControlBackPad", "SettingsPageMenusReset"}) {
        SCOPED_TRACE(name);
        for (Vector2 corner :
             GameObject::Find(name)->GetComponent<RectTransform>()->screenCorners()) {
            EXPECT_GE(corner.y, 0.0f);
            EXPECT_LE(corner.y, 360.0f);
            EXPECT_GE(corner.x, 0.0f);
            EXPECT_LE(corner.x, 640.0f);
        }
    }
    // Still a button a finger can find: the shrunk panel keeps its taps.
    Tap(engine, "CloseSettingsBtn");
    EXPECT_EQ(Active("SettingsPanel"), nullptr);
    Screen::SetSize(1280, 720);
    RectTransform::SetUiScale(1.0f);
}

}  // namespace
