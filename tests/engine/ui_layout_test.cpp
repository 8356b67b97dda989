/*
 * Checks the geometry of the UI and the controls built on it: rectangles from anchors, pivot and
 * scale, the vertical list, the slider's range and the projection of the main camera. Rectangles
 * are in screen pixels with y up, while offsets and sizes are stored before the UI scale is
 * applied. A rectangle is worked out when rect() is called, so most tests need no frame; the
 * vertical list places its entries during a frame and needs engine.Frames first.
 */
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Screen size and UI scale are process-wide; every test starts from 720p at scale 1.
class UiLayout : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RectTransform::SetUiScale(1.0f);
    }
    // Resets after the test as well, so that a changed screen size or UI scale does not reach
    // tests outside this fixture.
    void TearDown() override { SetUp(); }

    // Without a parent the panel is laid out against the whole screen. The false passed to
    // SetParent leaves its local placement as it is instead of keeping its world position.
    static RectTransform& Panel(const char* name, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        if (parent) object.transform().SetParent(parent, false);
        return object.AddComponent<RectTransform>();
    }

    TestEngine engine;
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float uiScale;
    Rect expected;  // on a 1280x720 screen, y up from the bottom edge
};

TEST_F(UiLayout, RectFollowsAnchorsPivotAndScale) {
    // The pivot point lands at the anchor plus the scaled offset, and the rectangle is spread
    // around it. In the last case the anchor is (1280, 0) and the pivot (1220, 40), so a size of
    // 100 by 60 starts at (1170, 10). Where the anchors are apart, sizeDelta is added to their
    // span: half the screen is 640 wide, less 10 is 630. At scale 2 both offset and size double:
    // the top edge is 720 - 20 = 700, and the bottom 700 - 100 = 600.
    const LayoutCase cases[] = {
        {"centred default",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         1,
         {590, 310, 100, 100}},
        {"top-left corner, pivot there",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {200, 50},
         1,
         {10, 660, 200, 50}},
        {"the same at UI scale 2",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {200, 50},
         2,
         {20, 600, 400, 100}},
        {"left half, 5 px in on each side",
         {0, 0},
         {0.5f, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-10, 0},
         1,
         {5, 0, 630, 720}},
        {"bottom-right, pivot at its centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-60, 40},
         {100, 60},
         1,
         {1170, 10, 100, 60}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform::SetUiScale(c.uiScale);
        RectTransform& rect = Panel(c.what);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.rect(), c.expected, c.what);
    }
}

TEST_F(UiLayout, AChildIsLaidOutInTheNearestRectAboveIt) {
    RectTransform& parent = Panel("parent");
    parent.pivot = {0, 0};
    parent.Place({0, 0}, {100, 100}, {400, 200});
    ExpectRect(parent.rect(), {100, 100, 400, 200}, "parent");
    // A plain object between them has no rectangle of its own and is skipped.
    GameObject& holder = GameObject::Create("holder");
    holder.transform().SetParent(&parent.transform(), false);
    RectTransform& child = Panel("child", &holder.transform());
    child.pivot = {1, 1};
    child.Place({1, 1}, {-5, -5}, {50, 20});
    // The parent's top-right corner is (500, 300); 5 px in from it is (495, 295), where the
    // child's own top-right pivot sits, less its size of 50 by 20.
    ExpectRect(child.rect(), {445, 275, 50, 20}, "child at the parent's top-right");

    // The screen size is read at each call: the layout follows a resize at once.
    Screen::SetSize(640, 360);
    parent.Stretch(10);
    ExpectRect(parent.rect(), {10, 10, 620, 340}, "parent stretched after resize");
    ExpectRect(child.rect(), {575, 325, 50, 20}, "child follows");
}

TEST_F(UiLayout, StretchInsetsEveryEdgeWhateverThePivot) {
    // Stretch has to make up for the pivot in the offset it stores; an uneven pivot such as (1,
    // 0.25) shows an error that a centred one would hide.
    for (Vector2 pivot : {Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{1, 0.25f}}) {
        RectTransform& rect = Panel("stretched");
        rect.pivot = pivot;
        rect.Stretch(20);
        ExpectRect(rect.rect(), {20, 20, 1240, 680}, "pivot " + std::to_string(pivot.x));
    }
}

TEST_F(UiLayout, ScreenPositionIsThePivotAndSettingItMovesTheRect) {
    RectTransform::SetUiScale(2.0f);
    RectTransform& parent = Panel("parent");
    parent.Place({0, 0}, {300, 200}, {100, 100});
    RectTransform& child = Panel("child", &parent.transform());
    child.pivot = {0, 0};
    child.Place({1, 1}, {0, 0}, {10, 10});

    // The parent is {500, 300, 200, 200} on screen, so the child's anchor is (700, 500).
    child.SetScreenPosition({600, 400});
    EXPECT_NEAR(child.screenPosition().x, 600, 1e-3f);
    EXPECT_NEAR(child.screenPosition().y, 400, 1e-3f);
    ExpectRect(child.rect(), {600, 400, 20, 20}, "moved child");
    // The offset is stored unscaled.
    EXPECT_NEAR(child.anchoredPosition.x, -50, 1e-3f);
    // (400 - 500) / 2 = -50, and likewise (600 - 700) / 2 for x.
    EXPECT_NEAR(child.anchoredPosition.y, -50, 1e-3f);
}

TEST_F(UiLayout, VerticalListStacksActiveEntriesFromTheTopEachFrame) {
    RectTransform& list = Panel("list");
    list.pivot = {0, 0};
    list.Place({0, 0}, {100, 100}, {300, 400});  // top edge at y = 500
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = 5;
    group.spacing = 10;
    const float heights[] = {50, 30, 40};
    std::vector<RectTransform*> entries;
    for (float height : heights) {
        RectTransform& entry = Panel("entry", &list.transform());
        entry.sizeDelta = {80, height};
        entries.push_back(&entry);
    }
    // An inactive entry takes neither its height nor a spacing, so the third entry moves up into
    // its place.
    entries[1]->gameObject().SetActive(false);

    engine.Frames(1);
    // The top edge at 500 less the padding of 5 is 495, and 50 lower is 445. The next entry starts
    // 10 further down, at 435, and ends at 395. The width becomes 300 - 2 * 5 = 290 whatever the
    // entry asked for, but the height stays the entry's own.
    ExpectRect(entries[0]->rect(), {105, 445, 290, 50}, "first entry");
    ExpectRect(entries[2]->rect(), {105, 395, 290, 40}, "third entry, below the first");

    // An entry added at run time takes its place on the next frame.
    RectTransform& late = Panel("late", &list.transform());
    // An off-centre pivot shows that the list places the entry's edges, not its pivot: 395 - 10 -
    // 25 = 360.
    late.pivot = {0.2f, 0.9f};
    late.sizeDelta = {10, 25};
    engine.Frames(1);
    ExpectRect(late.rect(), {105, 360, 290, 25}, "entry added later");
}

TEST_F(UiLayout, SliderKeepsItsValueInsideTheRange) {
    auto& slider = GameObject::Create("bar").AddComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float value) { seen.push_back(value); });
    slider.SetMaxValue(100);
    slider.SetValue(150);
    EXPECT_EQ(slider.value(), 100);
    slider.SetValue(100);  // no movement, no event
    slider.SetValue(-5);
    EXPECT_EQ(slider.value(), 0);
    slider.SetValue(25);
    EXPECT_NEAR(slider.normalizedValue(), 0.25f, 1e-6f);
    // NaN compares as neither below nor above the range, so range comparisons alone would not stop
    // it. The value stays and listeners hear nothing.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(slider.value(), 25);
    // Lowering the top below the value pulls the value down with it.
    slider.SetMaxValue(10);
    EXPECT_EQ(slider.value(), 10);
    // A min above the max moves the max: the range never inverts.
    slider.SetMinValue(20);
    EXPECT_EQ(slider.maxValue(), 20);
    EXPECT_EQ(slider.value(), 20);
    // Listeners get the value after clamping, once for each actual change: 150 arrives as 100 and
    // -5 as 0. Moving a limit reports too, but only when it drags the value along, so the first
    // SetMaxValue is silent.
    EXPECT_EQ(seen, (std::vector<float>{100, 0, 25, 10, 20}));
}

TEST_F(UiLayout, MainCameraProjectsWithItsVerticalFieldOfView) {
    auto& untagged = GameObject::Create("untagged").AddComponent<Camera>();
    auto& disabled = GameObject::Create("disabled").AddComponent<Camera>();
    disabled.gameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    // The first camera lacks the tag and the second is switched off, so neither counts as the main
    // one.
    EXPECT_EQ(Camera::main(), nullptr);
    auto& camera = GameObject::Create("main").AddComponent<Camera>();
    camera.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &camera);
    (void)untagged;

    camera.fieldOfView = 90;  // tan(45°) = 1: at depth 10, 10 m up is the top edge
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    const Vector3 upRight = camera.WorldToScreenPoint({10, 5, 10});
    // With a 90 degree view, half the height, 360 px, stands for a slope of 1. The point is 10 /
    // 10 to the right and 5 / 10 up, giving 640 + 360 and 360 + 180.
    EXPECT_NEAR(upRight.x, 1000, 1e-2f);  // pixels are square: the height sets the scale
    EXPECT_NEAR(upRight.y, 540, 1e-2f);
    // A negative z is how a caller can tell that the point lies behind the camera.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0);

    // Turned to look along +x from (0, 0, 5).
    camera.transform().SetPosition({0, 0, 5});
    camera.transform().SetEulerAngles({0, 90, 0});
    // The point is 20 m straight ahead of the turned camera, so it falls on the screen's centre
    // with its distance in z.
    const Vector3 ahead = camera.WorldToScreenPoint({20, 0, 5});
    EXPECT_NEAR(ahead.x, 640, 1e-2f);
    EXPECT_NEAR(ahead.y, 360, 1e-2f);
    EXPECT_NEAR(ahead.z, 20, 1e-3f);
}

}  // namespace
