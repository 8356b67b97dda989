// The missile button's face on the player's real launcher: its fill follows the
// reload, its colour and animation follow the launcher's targeter.
#include "hud/missile_btn.h"

#include "platform/animation.h"
#include "platform/tags_and_layers.h"
#include "platform/ui.h"
#include "ship/missile_launcher.h"
#include "ship/targeter.h"
#include "tests/support/sea_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Brinora;

class MissileButton : public SeaTest {
protected:
    // The player's ship with a launcher on a rail below it, reloading in
    // `reloadSeconds`, and the button with its animation.
    void Build(bool withLauncher, float reloadSeconds = 2.0f) {
        GameObject& ship = Hull("Ship", {});
        ship.SetTag(Tags::Player);
        if (withLauncher) {
            Transform& rail = Node("Rail", ship.transform(), {0, 1, 0});
            targeter = &rail.gameObject().AddComponent<Targeter>();
            launcher = &rail.gameObject().AddComponent<MissileLauncher>();
            launcher->ProjectilePoint = &rail;
            launcher->collIgnore = ship.GetComponent<BoxCollider>();
            // FireRate is shots per second, the inverse of the reload: 2 s gives 0.5.
            launcher->FireRate = 1.0f / reloadSeconds;
        }
        GameObject& face = GameObject::Create("MissileButton");
        face.AddComponent<RectTransform>();
        image = &face.AddComponent<Image>();
        image->fillMethod = FillMethod::Radial360;
        image->color = kAuthored;
        animator = &face.AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {{"Idle", 1.0f, true}};
        controller->defaultState = "Idle";
        animator->controller = controller;
        // The button gets its animator here but no launcher; it has to find that by itself, so the
        // ship and rail are complete before this component exists and the first frame runs.
        button = &face.AddComponent<GameView::MissileBtn>();
        button->anim = animator;
        Frames(1);
    }

    // Neither the white of a lock nor the red of a loss, so a button that recolours itself without
    // a launcher is noticed.
    static constexpr Color kAuthored{0.1f, 0.6f, 0.6f, 1.0f};
    Targeter* targeter = nullptr;
    MissileLauncher* launcher = nullptr;
    Image* image = nullptr;
    Animator* animator = nullptr;
    GameView::MissileBtn* button = nullptr;
};

TEST_F(MissileButton, TheFillFollowsTheReloadFromEmptyAfterAShotToFull) {
    Build(true, 2.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f) << "loaded";
    // Held for a single frame, far shorter than the reload, so one shot leaves and the fill then
    // climbs undisturbed.
    launcher->firing = true;
    Frames(1);
    launcher->firing = false;
    // A frame here is 0.05 s, as 20 of them make the 1 s below. That is 0.025 of a 2 s reload, so
    // the tolerance of 0.03 allows for one frame of offset.
    EXPECT_NEAR(image->fillAmount, 0.0f, 0.03f) << "just fired";
    Frames(20);  // 1 s of 2
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.03f);
    // 3 s after the shot; without a cap the fill would read 1.5.
    Frames(40);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f) << "reloaded, and never past full";
}

TEST_F(MissileButton, ALockTurnsItWhiteAndALossRedAndTheAnimationIsToldBoth) {
    Build(true);
    GameObject& whaler = Hull("Whaler", {0, 0, 20});
    // The targeter's events are raised by hand, so the whaler need not really be tracked, and
    // colour and parameter must both change inside the call.
    targeter->onAcquiredTarget.Raise(whaler.transform());
    EXPECT_EQ(image->color, Color::white());
    EXPECT_TRUE(animator->GetBool(GameView::MissileBtn::kTargetParameter));
    targeter->onLostTarget.Raise();
    EXPECT_EQ(image->color, Color::red());
    EXPECT_FALSE(animator->GetBool(GameView::MissileBtn::kTargetParameter));

    // Switched off and on while locked: the animation is told the lock again.
    targeter->onAcquiredTarget.Raise(whaler.transform());
    // Clears the parameter, so the true read at the end can only come from the button as it is
    // switched on again. The lock event is not repeated, so the button must remember the lock.
    animator->Reset();
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    EXPECT_TRUE(animator->GetBool(GameView::MissileBtn::kTargetParameter));
}

TEST_F(MissileButton, WithoutALauncherTheButtonStaysAsAuthored) {
    Build(false);
    // An odd value between empty and full: a button that wrote either without a launcher would be
    // caught.
    image->fillAmount = 0.3f;
    Frames(5);
    EXPECT_FALSE(button->msl);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.3f);
    EXPECT_EQ(image->color, kAuthored);
}

}  // namespace
