#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Elements whose Transform scales or turns them: what is drawn, what is hit and
// where the layout puts them. The screen is 720p at UI scale 1.
class UiTransform : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RectTransform::SetUiScale(1.0f);
    }

    // A `size` rectangle whose pivot sits at `pivotAt` on screen, pivot centred.
    static RectTransform& Element(const char* name, Vector2 pivotAt, Vector2 size,
                                  Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        if (parent) object.transform().SetParent(parent, false);
        auto& area = object.AddComponent<RectTransform>();
        area.Place({0, 0}, {0, 0}, size);
        area.SetScreenPosition(pivotAt);
        return area;
    }

    TestEngine engine;
};

void ExpectPoint(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(UiTransform, ScaleAndRotationCarryTheCornersAndTheHitArea) {
    struct Case {
        const char* what;
        Vector3 scale;
        float turnDegrees;               // about z, counter-clockwise on screen
        std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
        Vector2 inside, outside;         // drawn / not drawn (the latter inside rect())
    };
    // A 200 x 100 element centred at (640, 360).
    const Case cases[] = {
        {"unchanged",
         {1, 1, 1},
         0,
         {{{540, 310}, {540, 410}, {740, 410}, {740, 310}}},
         {735, 405},
         {745, 360}},
        {"twice as wide",
         {2, 1, 1},
         0,
         {{{440, 310}, {440, 410}, {840, 410}, {840, 310}}},
         {835, 360},
         {640, 415}},
        {"a quarter turn",
         {1, 1, 1},
         90,
         {{{690, 260}, {590, 260}, {590, 460}, {690, 460}}},
         {640, 455},
         {735, 360}},
        {"halved and turned",
         {0.5f, 0.5f, 1},
         90,
         {{{665, 310}, {615, 310}, {615, 410}, {665, 410}}},
         {640, 405},
         {700, 360}},
        {"mirrored",
         {-1, 1, 1},
         0,
         {{{740, 310}, {740, 410}, {540, 410}, {540, 310}}},
         {545, 315},
         {745, 360}},
        {"scaled to nothing",
         {0, 0, 1},
         0,
         {{{640, 360}, {640, 360}, {640, 360}, {640, 360}}},
         {-1, -1},
         {640, 360}},
    };
    for (const Case& c : cases) {
        RectTransform& area = Element(c.what, {640, 360}, {200, 100});
        area.transform().SetLocalScale(c.scale);
        area.transform().SetLocalEulerAngles({0, 0, c.turnDegrees});
        const auto corners = area.screenCorners();
        for (int i = 0; i < 4; ++i) {
            ExpectPoint(corners[i], c.corners[i],
                        std::string(c.what) + " corner " + std::to_string(i));
        }
        if (c.inside.x >= 0) {
            EXPECT_TRUE(area.ContainsScreenPoint(c.inside)) << c.what;
        }
        EXPECT_FALSE(area.ContainsScreenPoint(c.outside)) << c.what;
        // The pivot stays put: the element turns and scales about it.
        ExpectPoint(area.screenPosition(), {640, 360}, c.what);
        area.gameObject().SetActive(false);
    }
}

TEST_F(UiTransform, AParentsScaleAndTurnCarryItsChildren) {
    RectTransform& panel = Element("panel", {640, 360}, {400, 200});
    RectTransform& badge = Element("badge", {740, 360}, {20, 20}, &panel.transform());
    panel.transform().SetLocalScale({2, 2, 1});
    // 100 px right of the panel's pivot, doubled.
    ExpectPoint(badge.screenPosition(), {840, 360}, "scaled parent");
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectPoint(badge.screenPosition(), {640, 560}, "scaled and turned parent");
    const auto corners = badge.screenCorners();
    ExpectPoint(corners[0], {660, 540}, "the badge's own corner, turned with the panel");

    // Setting a screen position goes back through the parent's scale and turn.
    badge.SetScreenPosition({600, 300});
    ExpectPoint(badge.screenPosition(), {600, 300}, "set under a turned parent");
    // A parent scaled to nothing leaves nothing to solve for: the child stays.
    const Vector2 before = badge.anchoredPosition;
    panel.transform().SetLocalScale({0, 0, 1});
    badge.SetScreenPosition({100, 100});
    ExpectPoint(badge.anchoredPosition, before, "under a zero-scaled parent");
}

TEST_F(UiTransform, AListGivesAShrunkEntryOnlyTheRoomItTakes) {
    RectTransform& list = Element("list", {640, 360}, {300, 400});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = 0;
    group.spacing = 10;
    std::vector<RectTransform*> entries;
    for (const char* name : {"first", "second", "third"}) {
        entries.push_back(&Element(name, {0, 0}, {100, 60}, &list.transform()));
    }
    struct Case {
        const char* what;
        float secondScaleY;
        float pivotY;
        float thirdTop;  // on screen
    };
    // The list's top edge is at 560; the first entry fills 560..500.
    const Case cases[] = {
        {"full size", 1.0f, 0.5f, 420},
        {"halved about its centre", 0.5f, 0.5f, 450},
        {"halved about its bottom", 0.5f, 0.0f, 450},
        {"growing in from nothing", 0.0f, 0.5f, 480},
        {"flipped", -1.0f, 0.5f, 420},
    };
    for (const Case& c : cases) {
        entries[1]->pivot = {0.5f, c.pivotY};
        entries[1]->transform().SetLocalScale({1, c.secondScaleY, 1});
        engine.Frames(1);
        const auto drawn = entries[1]->screenCorners();
        const float secondTop = std::max(drawn[0].y, drawn[1].y);
        EXPECT_NEAR(secondTop, 490, 1e-3f) << c.what << ": the shrunk entry hangs from its slot";
        EXPECT_NEAR(entries[2]->screenCorners()[1].y, c.thirdTop, 1e-3f) << c.what;
    }
}

TEST_F(UiTransform, APressLandsWhereATurnedButtonIsDrawn) {
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    // A tall thin button turned on its side: drawn 300 x 40 across the centre.
    RectTransform& area = Element("turned", {640, 360}, {40, 300}, &canvas.transform());
    area.gameObject().AddComponent<Image>();
    int clicks = 0;
    area.gameObject().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    area.transform().SetLocalEulerAngles({0, 0, 90});

    Input::Tap({780, 365});  // on the turned button, far outside its upright rectangle
    engine.Frames(1);
    EXPECT_EQ(clicks, 1);
    Input::Tap({640, 480});  // inside the upright rectangle, which is not drawn
    engine.Frames(1);
    EXPECT_EQ(clicks, 1);
    area.transform().SetLocalScale({0, 0, 1});
    Input::Tap({640, 360});  // a button scaled to nothing takes no press
    engine.Frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
