// The whale pointer's blink, the health bars' easing and the damage-shown
// bar's timing, on real frames with a real Health.
#include "hud/damage_health_bar.h"
#include "hud/ui_whale.h"
#include "hud/whale_hlth_ui.h"
#include "mission/health.h"
#include "platform/scene.h"
#include "tests/hud/marker_scene.h"

#include <gtest/gtest.h>

namespace {

constexpr Color kHealthy{0.0f, 0.6f, 1.0f, 1.0f};
constexpr Color kHurt{1.0f, 0.1f, 0.0f, 1.0f};

class HealthMarkers : public MarkerScene {
protected:
    HealthMarkers() {
        GameObject& whale = TargetAt({900, 500});
        health = &whale.AddComponent<Health>();
        engine.Frames(1, kFrame);  // the Health starts full
    }
    Health* health = nullptr;
};

// Compares red, green and blue but not alpha; `what` names the failing stage, since several checks
// in a test share this helper.
void ExpectColorNear(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
}

TEST(WhalePulse, TheBlinkReachesTheHurtColourEachPeriodAndZeroHoldsItSteady) {
    // pulseSpeed acts as the seconds for one way of a back-and-forth sweep. At 2.0, 3 s is 1.5
    // sweeps: up to 1, then half the way back, so 0.5. At 0.5, 1 s is two sweeps, back at 0. Zero
    // and negative speeds have no sweep and give 1 at whatever time.
    const struct {
        float seconds;
        float pulseSpeed;
        float fraction;
    } cases[] = {
        {0.0f, 0.5f, 0.0f}, {0.25f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.0f},
        {1.0f, 0.5f, 0.0f}, {2.0f, 2.0f, 1.0f},  {3.0f, 2.0f, 0.5f},
        {0.0f, 0.0f, 1.0f}, {7.3f, 0.0f, 1.0f},  {1.0f, -1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(UIWhale::PulseFraction(c.seconds, c.pulseSpeed), c.fraction, 1e-4f)
            << c.seconds << " s at " << c.pulseSpeed;
    }
}

TEST_F(HealthMarkers, AWhalePointerBlinksWhileHurtSettlesWhenHealedAndGoesWhenTheWhaleDies) {
    auto& pointer = AddMarker<UIWhale>();
    pointer.healthyColor = kHealthy;
    pointer.hurtColor = kHurt;
    pointer.pulseSpeed = 0.0f;  // steady: the colour does not depend on the clock
    pointer.Init(health->transform(), true, health);
    engine.Frames(1, kFrame);
    // The reference belongs to the pointer's object, so it may be read only until the whale dies
    // at the end of the test.
    const Image& image = *pointer.image;
    ExpectColorNear(image.color, kHealthy, "before any hit");

    health->Damage(10);
    engine.Frames(1, kFrame);
    EXPECT_TRUE(pointer.hurt);
    ExpectColorNear(image.color, kHurt, "a pulse of 0 is the hurt colour, steadily");

    health->Heal(health->maxHealth);
    // The flag drops inside the Heal call, with no frame between; only the colour needs frames to
    // follow.
    EXPECT_FALSE(pointer.hurt);
    // 5 frames are 0.1 s, half of the fade. The 6 after them bring it to 0.22 s, just past its
    // end.
    engine.Frames(5, kFrame);
    EXPECT_NE(image.color, kHealthy) << "a fade over 0.2 s, not a cut";
    engine.Frames(6, kFrame);
    ExpectColorNear(image.color, kHealthy, "settled");

    // A Ref turns false once its object is destroyed, so it can be tested after the death, when
    // the plain reference `pointer` may no longer be used.
    const Ref<UIWhale> kept(pointer);
    health->Die();
    engine.Frames(1, kFrame);
    EXPECT_FALSE(kept);
}

TEST_F(HealthMarkers, TheBarEasesAtItsChangeSpeedAndItsColourFollowsTheShownFill) {
    auto& bar = AddMarker<WhaleHlthUI>();
    // The speed is in fill per second: 25 frames are 0.5 s, and 0.5 x 0.5 s takes 0.25 off a full
    // bar, leaving 0.75.
    bar.changeSpeed = 0.5f;
    bar.HealthyColor = kHealthy;
    bar.HurtColor = kHurt;
    bar.Init(health->transform(), false, health);
    engine.Frames(1, kFrame);
    const Image& image = *bar.hlthIndicatr;
    EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);

    health->Damage(health->maxHealth / 2);
    engine.Frames(25, kFrame);
    EXPECT_NEAR(image.fillAmount, 0.75f, 1e-3f) << "half a second: half the way";
    // The colour goes by the eased fill and not by the real health, which is already at half: red
    // is 1 - 0.75 = 0.25 here, where the real share would give 0.5.
    ExpectColorNear(image.color, Color::Lerp(kHurt, kHealthy, 0.75f), "colour of the shown fill");
    // 49 frames in all, 0.98 s, put the fill at 0.51; the 50th closes the last 0.01.
    engine.Frames(24, kFrame);
    EXPECT_GT(image.fillAmount, 0.5f + 1e-4f) << "not there before a second";
    engine.Frames(1, kFrame);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-4f) << "there at one second";
    // Another 0.2 s would carry the fill down to 0.4 if the step did not stop at its goal.
    engine.Frames(10, kFrame);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-4f) << "and it stays";
}

TEST_F(HealthMarkers, ABarReadsAGoneHealthOrOneWithoutHitPointsAsEmpty) {
    EXPECT_FLOAT_EQ(WhaleHlthUI::ShareOf(nullptr), 0.0f);
    health->maxHealth = 0;
    EXPECT_FLOAT_EQ(WhaleHlthUI::ShareOf(health), 0.0f) << "no division by 0";
    health->maxHealth = -5;
    EXPECT_FLOAT_EQ(WhaleHlthUI::ShareOf(health), 0.0f);
    health->maxHealth = 100;
    // Unclamped this would be -30 / 100 = -0.3.
    health->currHealth = -30;  // overkill
    EXPECT_FLOAT_EQ(WhaleHlthUI::ShareOf(health), 0.0f);

    // A bar whose Health goes while its target stays drains instead of failing.
    GameObject& hull = TargetAt({900, 500});
    auto& hullHealth = hull.AddComponent<Health>();
    auto& bar = AddMarker<WhaleHlthUI>();
    // 100 per second is 2 per frame, more than the whole bar, so easing hides nothing and the fill
    // shows its goal after one frame.
    bar.changeSpeed = 100.0f;
    bar.Init(hull.transform(), false, &hullHealth);
    engine.Frames(1, kFrame);
    // Only the component goes. The hull's transform stays, so the bar still has a target to stand
    // over and must stay active while it reads empty.
    Destroy(hullHealth);
    engine.Frames(2, kFrame);
    EXPECT_FLOAT_EQ(bar.hlthIndicatr->fillAmount, 0.0f);
    EXPECT_TRUE(bar.gameObject().activeSelf());
}

TEST_F(HealthMarkers, ADamageShownBarShowsFromEachHitUntilItsIntervalAfterTheLast) {
    auto& bar = AddMarker<DamageHealthBar>();
    bar.showTimeInterval = 2.0f;
    bar.Init(health->transform(), false, health);
    engine.Frames(1, kFrame);
    GameObject& shown = bar.gameObject();
    EXPECT_FALSE(shown.activeSelf()) << "hidden until the first hit";

    health->Damage(5);  // 0 s
    // Shown by the hit itself, before a frame has run.
    EXPECT_TRUE(shown.activeSelf());
    engine.Frames(50, kFrame);
    // The second hit moves the end of the interval from 2 s to 3 s. The check at 2.9 s fails if
    // only the first hit counts; 7 more frames reach 3.04 s.
    health->Damage(5);  // 1 s
    engine.Frames(95, kFrame);
    EXPECT_TRUE(shown.activeSelf()) << "2.9 s";
    engine.Frames(7, kFrame);
    EXPECT_FALSE(shown.activeSelf()) << "past 3 s";
    // The bar's object is inactive at this moment, so its listening to the Health must not end
    // when it hides.
    health->Damage(5);
    EXPECT_TRUE(shown.activeSelf()) << "each hit brings it back";
}

}  // namespace
