// The doors of the authored map, drawn from their animator's state: apart
// while the map is in play, meeting over the whole screen while a screen
// changes behind them, whatever the screen's shape.
#include "content/door_panels.h"

#include "management_ui/main_menu.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

namespace {

using namespace authored_map;

struct DoorPanelsTest : AuthoredMapTest {
    void SetUp() override {
        AuthoredMapTest::SetUp();
        Screen::SetSize(1024, 768);  // 4:3, where doors sized for 16:9 would leave gaps
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    static Rect Door(const char* name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->rect();
    }
    static const DoorPanels& Panels() {
        return *GameObject::Find("MainMenu")->GetComponent<DoorPanels>();
    }
};

TEST_F(DoorPanelsTest, TheyStandApartOverTheMapAndMeetOverTheWholeScreenBetweenScreens) {
    OpenMap();
    engine.Frames(kDoorFrames);
    ASSERT_FLOAT_EQ(Panels().openness(), 1.0f);
    EXPECT_LE(Door("DoorLeft").x + Door("DoorLeft").width, 0.5f);
    EXPECT_GE(Door("DoorRight").x, 1023.5f);

    Tap(engine, "UpgradesBtn");
    bool met = false;
    for (int frame = 0; frame < kDoorFrames && !met; ++frame) {
        engine.Frames(1);
        met = Panels().openness() == 0.0f;
    }
    ASSERT_TRUE(met) << "the doors never closed";
    const Rect left = Door("DoorLeft");
    const Rect right = Door("DoorRight");
    EXPECT_FLOAT_EQ(left.x, 0.0f);
    EXPECT_FLOAT_EQ(left.height, 768.0f);
    EXPECT_FLOAT_EQ(left.x + left.width, right.x);
    EXPECT_FLOAT_EQ(right.x + right.width, 1024.0f);

    engine.Frames(kDoorFrames);
    EXPECT_FLOAT_EQ(Panels().openness(), 1.0f) << "the doors stayed shut over the shop";
}

// A message the doors part around shows whole between them, on every shape.
TEST_F(DoorPanelsTest, PartedDoorsLeaveTheWholeMessageInView) {
    for (const auto& [width, height] :
         {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{640, 360}}) {
        Screen::SetSize(width, height);
        RectTransform::SetUiScale(
            std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f));
        engine.Restart();
        engine.prefs().DeleteAll();
        RegisterTemplates();
        ChooseLanguage("English");
        OpenMap();
        GameView::MainMenu::instance->ShowBanned();
        engine.Frames(kDoorFrames);
        const Rect panel =
            GameObject::Find("BannedMsgPanel")->GetComponent<RectTransform>()->rect();
        EXPECT_LE(Door("DoorLeft").x + Door("DoorLeft").width, panel.x) << width << "x" << height;
        EXPECT_GE(Door("DoorRight").x, panel.x + panel.width) << width << "x" << height;
    }
    RectTransform::SetUiScale(1.0f);
}

}  // namespace
