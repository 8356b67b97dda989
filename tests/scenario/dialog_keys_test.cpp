// The map's keyboard habits: Esc closes the topmost dialog or menu and opens
// the options on the bare map, Enter confirms, and the options pause the map.
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/time.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

namespace {

using namespace authored_map;

struct DialogKeysTest : AuthoredMapTest {
    void TearDown() override { Time::SetTimeScale(1.0f); }
    // A key's press and release, one frame each, as the keyboard delivers them.
    void Press(const char* control) {
        Input::SetButtonDown(control);
        engine.Frames(1);
        Input::SetButtonUp(control);
        engine.Frames(1);
    }
};

TEST_F(DialogKeysTest, EscClosesTheTopmostDialogAndEnterConfirmsIt) {
    OpenMap();
    engine.Frames(kDoorFrames);
    Press(InputNames::Cancel);
    EXPECT_NE(Active("OptionsBar"), nullptr) << "Esc on the bare map opens the options";
    Press(InputNames::Cancel);
    EXPECT_EQ(Active("OptionsBar"), nullptr);

    Tap(engine, "Oceania");
    Tap(engine, "Action0");  // hire an ambassador
    Tap(engine, "Action1");  // an awareness campaign
    Tap(engine, "CancelOperationBtn");
    ASSERT_NE(Active("CancelQuestion"), nullptr);
    Press(InputNames::Cancel);
    EXPECT_EQ(Active("CancelQuestion"), nullptr) << "Esc keeps it running";
    EXPECT_NE(Active("OperationProgress"), nullptr);
    Tap(engine, "CancelOperationBtn");
    Press(InputNames::Submit);
    EXPECT_EQ(Active("OperationProgress"), nullptr) << "Enter confirms the stop";

    Tap(engine, "UpgradesBtn");
    engine.Frames(kDoorFrames);
    ASSERT_NE(Active("UpgradeMnu"), nullptr);
    Press(InputNames::Cancel);
    engine.Frames(kDoorFrames);
    EXPECT_EQ(Active("UpgradeMnu"), nullptr) << "Esc closes a screen through the doors";
    EXPECT_EQ(Active("OptionsBar"), nullptr) << "and only the screen";
}

TEST_F(DialogKeysTest, TheOptionsPauseTheMapAndItsScreensStillOpen) {
    OpenMap();
    Tap(engine, "OptionsBtn");
    Tap(engine, "PauseBtn");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(TextOf("PauseBtnCaption"), "Resume");
    Tap(engine, "UpgradesBtn");
    engine.Frames(kDoorFrames);
    EXPECT_NE(Active("UpgradeMnu"), nullptr) << "the doors move on real time";
    Tap(engine, "CloseUpgradesBtn");
    engine.Frames(kDoorFrames);
    Tap(engine, "OptionsBtn");
    Tap(engine, "PauseBtn");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
