#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A canvas over the whole screen and helpers that put clickable rectangles on
// it. Every button writes its name into `clicks` when clicked.
class UiPointer : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }

    static GameObject& MakeCanvas(int sortingOrder = 0) {
        GameObject& object = GameObject::Create("canvas");
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        object.AddComponent<RectTransform>().Stretch();
        return object;
    }

    // An image at `rect` (x, y of the bottom-left corner), under `parent`.
    Image& Area(const char* name, GameObject& parent, Rect rect) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        auto& area = object.AddComponent<RectTransform>();
        area.pivot = {0, 0};
        area.Place({0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
        return object.AddComponent<Image>();
    }

    Button& ButtonAt(const char* name, GameObject& parent, Rect rect) {
        Image& image = Area(name, parent, rect);
        auto& button = image.gameObject().AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.emplace_back(name); });
        return button;
    }

    void TapAndRun(Vector2 point) {
        Input::Tap(point);
        engine.Frames(1);
    }

    TestEngine engine;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST_F(UiPointer, PressAndReleaseOnAButtonClickItOnTheNextFrame) {
    GameObject& canvas = MakeCanvas();
    Button& ok = ButtonAt("ok", canvas, {100, 100, 200, 60});

    Input::PointerDown({150, 120});
    EXPECT_FALSE(ok.pressed());  // delivered at the start of the next frame
    engine.Frames(1);
    EXPECT_TRUE(ok.pressed());
    Input::PointerUp({290, 155});  // anywhere over the same button
    EXPECT_TRUE(clicks.empty());
    engine.Frames(1);
    EXPECT_FALSE(ok.pressed());
    EXPECT_EQ(clicks, Clicks{"ok"});
}

TEST_F(UiPointer, ReleaseAwayFromThePressedButtonClicksNothing) {
    GameObject& canvas = MakeCanvas();
    ButtonAt("left", canvas, {0, 0, 100, 100});
    ButtonAt("right", canvas, {200, 0, 100, 100});
    Input::PointerDown({50, 50});
    Input::PointerUp({500, 500});  // empty screen
    Input::PointerDown({50, 50});
    Input::PointerUp({250, 50});  // another button
    engine.Frames(1);
    EXPECT_TRUE(clicks.empty());
    // A press that found nothing clicks nothing on release either.
    Input::PointerDown({500, 500});
    Input::PointerUp({50, 50});
    engine.Frames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointer, TheTopmostOfOverlappingButtonsTakesThePress) {
    GameObject& back = MakeCanvas(0);
    ButtonAt("first", back, {0, 0, 200, 200});
    ButtonAt("later sibling", back, {100, 100, 200, 200});
    TapAndRun({150, 150});
    EXPECT_EQ(clicks, Clicks{"later sibling"});

    // A canvas with a higher order is on top although it was made earlier.
    clicks.clear();
    GameObject& front = MakeCanvas(5);
    ButtonAt("front canvas", front, {140, 140, 20, 20});
    GameObject& behind = MakeCanvas(0);
    ButtonAt("made last, lower order", behind, {140, 140, 20, 20});
    TapAndRun({150, 150});
    EXPECT_EQ(clicks, Clicks{"front canvas"});
}

TEST_F(UiPointer, ANonInteractableButtonLetsThePressThrough) {
    GameObject& canvas = MakeCanvas();
    ButtonAt("below", canvas, {0, 0, 200, 200});
    Button& top = ButtonAt("top", canvas, {0, 0, 200, 200});
    top.interactable = false;
    TapAndRun({50, 50});
    EXPECT_EQ(clicks, Clicks{"below"});

    // The same for a button under a group that is not interactable.
    clicks.clear();
    top.interactable = true;
    top.gameObject().AddComponent<CanvasGroup>().interactable = false;
    EXPECT_FALSE(top.IsInteractable());
    TapAndRun({50, 50});
    EXPECT_EQ(clicks, Clicks{"below"});
}

TEST_F(UiPointer, ACoverSwallowsPressesUnlessItsGroupLetsThemThrough) {
    GameObject& canvas = MakeCanvas();
    ButtonAt("under", canvas, {0, 0, 200, 200});
    Image& cover = Area("cover", canvas, {0, 0, 1280, 720});
    TapAndRun({50, 50});
    EXPECT_TRUE(clicks.empty());

    auto& group = cover.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    TapAndRun({50, 50});
    EXPECT_EQ(clicks, Clicks{"under"});

    // A graphic that is no raycast target, or a hidden cover, is not hit at all.
    clicks.clear();
    group.blocksRaycasts = true;
    cover.raycastTarget = false;
    TapAndRun({50, 50});
    cover.raycastTarget = true;
    cover.gameObject().SetActive(false);
    TapAndRun({50, 50});
    EXPECT_EQ(clicks, (Clicks{"under", "under"}));
}

TEST_F(UiPointer, APanelsOwnBackgroundLiesUnderItsChildren) {
    GameObject& canvas = MakeCanvas();
    Image& panel = Area("panel", canvas, {0, 0, 600, 400});  // a backdrop on the panel itself
    ButtonAt("first", panel.gameObject(), {10, 10, 200, 60});
    TapAndRun({50, 30});
    EXPECT_EQ(clicks, Clicks{"first"});
}

TEST_F(UiPointer, AGraphicInsideAButtonBelongsToIt) {
    GameObject& canvas = MakeCanvas();
    Button& buy = ButtonAt("buy", canvas, {0, 0, 300, 100});
    // The label on top of the button is its own child: pressing it presses the button.
    Image& label = Area("label", buy.gameObject(), {10, 10, 100, 40});
    (void)label;
    TapAndRun({20, 20});
    EXPECT_EQ(clicks, Clicks{"buy"});

    // Destroyed between press and release: no click, no crash.
    Input::PointerDown({20, 20});
    engine.Frames(1);
    Destroy(buy.gameObject());
    engine.Frames(1);
    Input::PointerUp({20, 20});
    engine.Frames(1);
    EXPECT_EQ(clicks, Clicks{"buy"});
}

}  // namespace
