/*
 * Checks colour fades on an Image: which clock they run on, how one fade replaces another, and how
 * the drawn colour is put together. The fixture makes one image, whose fade colour starts at full
 * white; the tests start a fade, run frames of 0.02 s and read the fade colour back. That colour
 * is kept apart from the image's own colour, and the two meet only in drawnColor().
 */
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct UiFade : ::testing::Test {
    TestEngine engine;
    Image& image = GameObject::Create("image").AddComponent<Image>();
};

TEST_F(UiFade, AlphaFadeRunsInScaledTimeAndStopsAtItsTarget) {
    image.CrossFadeAlpha(0.0f, 1.0f);
    engine.Frames(25, 0.02);
    // 25 frames of 0.02 s are half of the one-second fade.
    EXPECT_NEAR(image.fadeColor().a, 0.5f, 1e-3f);
    EXPECT_EQ(image.fadeColor().r, 1.0f);  // only the alpha moves

    // Paused: a scaled fade stands still while frames go on.
    Time::SetTimeScale(0.0f);
    engine.Frames(10, 0.02);
    EXPECT_NEAR(image.fadeColor().a, 0.5f, 1e-3f);

    Time::SetTimeScale(2.0f);
    // At scale 2 these frames are worth 0.8 s, more than the 0.5 s left, so the alpha must stop at
    // exactly 0.
    engine.Frames(20, 0.02);
    EXPECT_EQ(image.fadeColor().a, 0.0f);
}

TEST_F(UiFade, UnscaledFadeGoesOnWhilePaused) {
    Time::SetTimeScale(0.0f);
    image.CrossFadeColor(Color::red(), 0.4f, /*ignoreTimeScale=*/true);
    engine.Frames(10, 0.02);
    // From white to red green falls from 1 to 0; 0.2 s of 0.4 s leaves it at half.
    EXPECT_NEAR(image.fadeColor().g, 0.5f, 1e-3f);
    engine.Frames(10, 0.02);
    EXPECT_EQ(image.fadeColor(), Color::red());
}

TEST_F(UiFade, ANewFadeStartsWhereTheRunningOneStands) {
    image.CrossFadeAlpha(0.0f, 1.0f);
    engine.Frames(25, 0.02);
    // Without useAlpha only the colour moves; the half-faded alpha stays.
    image.CrossFadeColor({0, 0, 0, 1}, 0.0f, false, /*useAlpha=*/false);
    // A fade of zero duration takes effect at the call, before another frame runs.
    EXPECT_EQ(image.fadeColor().r, 0.0f);
    EXPECT_NEAR(image.fadeColor().a, 0.5f, 1e-3f);
    engine.Frames(10, 0.02);
    EXPECT_NEAR(image.fadeColor().a, 0.5f, 1e-3f);  // the alpha fade was replaced
}

TEST_F(UiFade, DrawnColourMultipliesTheFadeAndEveryGroupAbove) {
    GameObject& outer = GameObject::Create("outer");
    GameObject& inner = GameObject::Create("inner");
    inner.transform().SetParent(&outer.transform(), false);
    image.transform().SetParent(&inner.transform(), false);
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    image.color = {1.0f, 0.5f, 1.0f, 0.8f};
    image.CrossFadeAlpha(0.5f, 0.0f);

    const Color drawn = image.drawnColor();
    EXPECT_NEAR(drawn.g, 0.5f, 1e-6f);
    // The product is 0.1. Groups scale only the alpha, which is why green above is still 0.5.
    EXPECT_NEAR(drawn.a, 0.8f * 0.5f * 0.5f * 0.5f, 1e-6f);
    innerGroup.SetEnabled(false);  // a switched-off group has no say
    EXPECT_NEAR(image.drawnColor().a, 0.8f * 0.5f * 0.5f, 1e-6f);
}

}  // namespace
