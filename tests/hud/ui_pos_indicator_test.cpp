// Where a marker stands on screen, how big it is and when it fades, on real
// frames over a real camera.
#include "hud/ui_pos_indicator.h"

#include "hud/marker_placement.h"
#include "platform/scene.h"
#include "tests/hud/marker_scene.h"

#include <gtest/gtest.h>

namespace {

using Markers = MarkerScene;

TEST_F(Markers, AnOffScreenTargetIsHeldInsideTheMarginOnItsOwnSide) {
    // The margin is 40 pixels on a 1920 x 1080 screen, so x is held to 40..1880 and y to 40..1040.
    // Each axis is held by itself: (2500, 500) becomes (1880, 500) and keeps its height.
    const struct {
        const char* what;
        Vector2 pixel;  // where the target projects, in front of the camera
        Vector2 expected;
    } inFront[] = {
        {"past the right edge", {2500, 500}, {1880, 500}},
        {"below and left of the corner", {-200, -300}, {40, 40}},
        {"above the top", {900, 1500}, {900, 1040}},
        {"in view: not moved", {700, 300}, {700, 300}},
    };
    // Behind the camera the projection alone mirrors a point through the
    // centre: (20, 0, -10) would land on the left half.
    const struct {
        const char* what;
        Vector3 world;
        Vector2 expected;
    } behind[] = {
        {"behind, to the right", {20, 0, -10}, {1880, 540}},
        {"behind, to the left and low", {-30, -5, -10}, {40, 380}},
        {"straight behind", {0, 0, -10}, {960, 40}},
    };
    auto expectHeldAt = [&](GameObject& target, Vector2 expected, const char* what) {
        auto& marker = AddMarker<UIPosIndicator>();
        // The second argument turns on holding at the edges; the other tests here pass false to
        // switch it off.
        marker.Init(target.transform(), true);
        engine.Frames(1, kFrame);
        const Vector2 at = ScreenPositionOf(marker);
        EXPECT_NEAR(at.x, expected.x, 0.5f) << what;
        EXPECT_NEAR(at.y, expected.y, 0.5f) << what;
    };
    for (const auto& c : inFront) expectHeldAt(TargetAt(c.pixel), c.expected, c.what);
    for (const auto& c : behind) {
        GameObject& target = GameObject::Create("Behind");
        target.transform().SetPosition(c.world);
        expectHeldAt(target, c.expected, c.what);
    }
}

TEST_F(Markers, WithoutOffScreenIndicationTheMarkerFollowsUnheldUnscaledAndUnfaded) {
    GameObject& target = TargetAt({2500, 500});
    auto& marker = AddMarker<UIPosIndicator>();
    // These three settings would fade the marker and shrink it to 0.2 at most. With off-screen
    // indication off none of them may act, and ten frames, 0.2 s, would let a fade show.
    marker.disapprInVisRng = true;
    marker.minSize = 0.1f;
    marker.maxSize = 0.2f;
    marker.Init(target.transform(), false);
    engine.Frames(10, kFrame);
    EXPECT_NEAR(ScreenPositionOf(marker).x, 2500, 0.5f);
    EXPECT_EQ(marker.transform().localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(marker.GetComponent<Image>()->drawnColor().a, 1.0f);
}

TEST_F(Markers, ScaleShrinksPastTheReferenceRangeAndIsFullWithinIt) {
    // The held marker is sized from the plane 10 m in front of the camera, so a
    // target straight ahead at depth 10 + d is d metres from it.
    const struct {
        float distance;
        // Past the reference range of 50 m the part above minSize shrinks with distance: at 100 m
        // it is 0.5 + 0.5 x 50 / 100 = 0.75, at 1000 m 0.5 + 0.5 x 0.05 = 0.525. From 50 m inward
        // the scale stays at maxSize.
        float scale;
    } cases[] = {{25, 1.0f}, {50, 1.0f}, {100, 0.75f}, {0, 1.0f}, {1000, 0.525f}};
    for (const auto& c : cases) {
        GameObject& target = GameObject::Create("Ahead");
        target.transform().SetPosition({0, 0, UIPosIndicator::kHeldDepth + c.distance});
        auto& marker = AddMarker<UIPosIndicator>();
        marker.referenceDistance = 50;
        marker.minSize = 0.5f;
        marker.maxSize = 1.0f;
        marker.Init(target.transform(), true);
        engine.Frames(1, kFrame);
        EXPECT_NEAR(marker.transform().localScale().x, c.scale, 1e-4f) << c.distance;
    }
    // Calls the formula with an exact 0, which a target placed in the scene may miss by rounding;
    // the result must be full size and not a division by 0.
    EXPECT_FLOAT_EQ(MarkerPlacement::RangeScale(0.5f, 1.0f, 50.0f, 0.0f), 1.0f);
}

TEST_F(Markers, AMarkerFadesInWhenHeldAtAnEdgeAndOutWhenItsTargetIsInView) {
    GameObject& target = TargetAt({2500, 500});
    auto& marker = AddMarker<UIPosIndicator>();
    marker.disapprInVisRng = true;
    marker.Init(target.transform(), true);
    const Image& image = *marker.GetComponent<Image>();
    // 0.12 s, a little longer than the 0.1 s fade, so the alpha has settled.
    engine.Frames(6, kFrame);
    EXPECT_FLOAT_EQ(image.drawnColor().a, 1.0f) << "held at the right edge";

    target.transform().SetPosition(camera->ScreenToWorldPoint({960, 540, 30}));
    // 0.04 s into the fade. The four frames after it make 0.12 s, past its end.
    engine.Frames(2, kFrame);
    EXPECT_GT(image.drawnColor().a, 0.0f) << "a fade, not a cut";
    engine.Frames(4, kFrame);
    EXPECT_FLOAT_EQ(image.drawnColor().a, 0.0f) << "gone within 0.1 s";
}

TEST_F(Markers, ALostTargetDestroysOrOnlyDeactivatesItsMarker) {
    for (const bool destroy : {true, false}) {
        GameObject& target = TargetAt({900, 500});
        auto& marker = AddMarker<UIPosIndicator>();
        marker.dstryOnTrgtLost = destroy;
        marker.Init(target.transform(), true);
        // Taken while the marker still exists; after the loss it tells whether the marker was
        // destroyed or merely hidden.
        const Ref<UIPosIndicator> kept(marker);
        engine.Frames(1, kFrame);
        Destroy(target);
        engine.Frames(2, kFrame);
        // Fatal on a mismatch, because the next step reads through `kept` and needs a living
        // marker.
        ASSERT_EQ(static_cast<bool>(kept), !destroy);
        if (!destroy) {
            EXPECT_FALSE(kept->gameObject().activeSelf());
        }
    }
}

}  // namespace
