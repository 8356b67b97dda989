#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The touch layout of a mission at 720p: the move stick bottom-left, the aim
// stick bottom-right (each 200 px square, so 100 px of travel is full
// deflection), and a missile button between them.
class UiMultiTouch : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvas = &GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>().Stretch();
        move = &Stick("move", {200, 200});
        aim = &Stick("aim", {1080, 200});
        aim->horizontalAxis = InputNames::AimX;
        aim->verticalAxis = InputNames::AimY;
        GameObject& missile = Control("missile", {640, 100}, {120, 120});
        missile.AddComponent<Button>().onClick.AddListener(
            [this] { clicks.emplace_back("missile"); });
    }

    GameObject& Control(const char* name, Vector2 centre, Vector2 size) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&canvas->transform(), false);
        auto& area = object.AddComponent<RectTransform>();
        area.Place({0, 0}, centre, size);
        object.AddComponent<Image>();
        return object;
    }

    VirtualStick& Stick(const char* name, Vector2 centre) {
        return Control(name, centre, {200, 200}).AddComponent<VirtualStick>();
    }

    static Vector2 Axes(const char* x, const char* y) {
        return {Input::GetAxis(x), Input::GetAxis(y)};
    }
    static Vector2 MoveAxes() { return Axes(InputNames::Horizontal, InputNames::Vertical); }
    static Vector2 AimAxes() { return Axes(InputNames::AimX, InputNames::AimY); }

    TestEngine engine;
    GameObject* canvas = nullptr;
    VirtualStick* move = nullptr;
    VirtualStick* aim = nullptr;
    std::vector<std::string> clicks;
};

void ExpectAxes(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(UiMultiTouch, TwoFingersWorkBothSticksAndEachOwnsItsOwn) {
    Input::PointerDown(1, {250, 200});   // left thumb, half right
    Input::PointerDown(2, {1080, 300});  // right thumb, full up
    engine.Frames(1);                    // delivered at this frame's start, read from the next
    EXPECT_TRUE(move->held());
    EXPECT_TRUE(aim->held());
    engine.Frames(1);
    ExpectAxes(MoveAxes(), {0.5f, 0}, "move after the presses");
    ExpectAxes(AimAxes(), {0, 1}, "aim after the presses");

    // The right thumb slides over the move stick: it still aims, and the move
    // stick stays its own finger's. Past the edge the deflection is held at 1.
    Input::PointerMove(2, {200, 250});
    Input::PointerMove(1, {200, 0});
    engine.Frames(2);
    const Vector2 towards{-880, 50};  // from the aim stick's middle
    ExpectAxes(AimAxes(), towards * (1.0f / towards.magnitude()),
               "the aim thumb far past its stick's edge, held to its rim");
    ExpectAxes(MoveAxes(), {0, -1}, "move pulled down");

    // Lifting the left thumb zeroes only its own stick.
    Input::PointerUp(1, {200, 0});
    engine.Frames(2);
    ExpectAxes(MoveAxes(), {0, 0}, "move after its finger lifts");
    EXPECT_TRUE(aim->held());
    EXPECT_NE(AimAxes().x, 0.0f);
}

TEST_F(UiMultiTouch, AButtonClicksWhileBothSticksAreHeldAndTakesOneFingerAtATime) {
    Input::PointerDown(1, {200, 200});
    Input::PointerDown(2, {1080, 200});
    Input::PointerDown(3, {640, 100});  // the missile, while steering and aiming
    Input::PointerDown(4, {650, 110});  // a second finger on the held button is swallowed
    engine.Frames(1);
    Input::PointerUp(4, {650, 110});
    engine.Frames(1);
    EXPECT_TRUE(clicks.empty());
    Input::PointerUp(3, {640, 100});
    engine.Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"missile"});
    EXPECT_TRUE(move->held());
    EXPECT_TRUE(aim->held());

    // A finger pressed on a stick another finger holds takes nothing.
    Input::PointerDown(5, {280, 200});
    Input::PointerUp(5, {280, 200});
    Input::PointerMove(1, {220, 200});
    engine.Frames(2);
    ExpectAxes(MoveAxes(), {0.2f, 0}, "the first finger still steers");
}

TEST_F(UiMultiTouch, AStickLetsGoWhenSwitchedOffOrCancelledAndFollowsItsTurn) {
    Input::PointerDown(1, {300, 200});
    Input::PointerDown(2, {1080, 100});
    engine.Frames(2);
    ExpectAxes(MoveAxes(), {1, 0}, "full right");

    move->SetEnabled(false);  // the HUD hides the sticks: nothing stays pushed
    Input::PointerCancel(2);  // the window lost focus under the aim thumb
    engine.Frames(2);
    ExpectAxes(MoveAxes(), {0, 0}, "switched off while held");
    ExpectAxes(AimAxes(), {0, 0}, "cancelled");
    Input::PointerMove(1, {100, 200});  // its finger slides on: the stick stays let go
    engine.Frames(2);
    ExpectAxes(MoveAxes(), {0, 0}, "a drag after the stick let go");
    Input::PointerUp(1, {100, 200});

    // A stick turned a quarter: pushing up the screen leans it along its own x.
    move->SetEnabled(true);
    move->transform().SetLocalEulerAngles({0, 0, 90});
    auto& knob = Control("knob", {200, 200}, {40, 40}).GetComponent<RectTransform>()->gameObject();
    knob.GetComponent<Image>()->raycastTarget = false;
    move->knob = Ref<RectTransform>(*knob.GetComponent<RectTransform>());
    Input::PointerDown(1, {200, 250});
    engine.Frames(2);
    ExpectAxes(MoveAxes(), {0.5f, 0}, "up the screen on a turned stick");
    EXPECT_NEAR(knob.GetComponent<RectTransform>()->screenPosition().y, 250, 1e-3f)
        << "the knob sits under the finger";
}

}  // namespace
