// The marker layer's factory and its two clients on scene objects: what each
// operation clones and aims, the lock box across locks and losses, and what
// happens without a template, a Health or the layer itself.
#include "hud/world_ui.h"

#include "hud/camera_toggle.h"
#include "hud/damage_health_bar.h"
#include "hud/health_indicator.h"
#include "hud/target_hud.h"
#include "hud/ui_pos_indicator.h"
#include "hud/ui_whale.h"
#include "mission/health.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "ship/targeter.h"
#include "tests/hud/marker_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Builds a bare template: rectangle and image first, then the marker that uses them. It takes no
// arguments because the fixture registers its address as the builder for a resource.
template <class Marker>
GameObject& MarkerTemplate() {
    GameObject& object = GameObject::Create("Template");
    object.AddComponent<RectTransform>();
    object.AddComponent<Image>();
    object.AddComponent<Marker>();
    return object;
}

GameObject& TargetBoxTemplate() {
    GameObject& object = MarkerTemplate<UIPosIndicator>();
    // Set on the template so that the clone carries it: a box that loses its target is deactivated
    // and can be aimed again, where the other setting would destroy it.
    object.GetComponent<UIPosIndicator>()->dstryOnTrgtLost = false;
    return object;
}

// Counts errors alone, by a piece of their text, so unrelated errors or warnings in the same
// capture do not disturb the expected number.
int ErrorsContaining(const LogCapture& log, std::string_view text) {
    int count = 0;
    for (const LogEntry& entry : log.entries()) {
        if (entry.level == LogLevel::Error && entry.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

class MarkerLayer : public MarkerScene {
protected:
    MarkerLayer() {
        // The templates are registered before WorldUI is added, so they can be found however early
        // it loads them.
        Resources::Register(WorldUI::kWhaleIndicator, &MarkerTemplate<UIWhale>);
        Resources::Register(WorldUI::kShipIndicator, &MarkerTemplate<UIPosIndicator>);
        Resources::Register(WorldUI::kHealthIndicator, &MarkerTemplate<DamageHealthBar>);
        Resources::Register(WorldUI::kWhaleHealth, &MarkerTemplate<WhaleHlthUI>);
        Resources::Register(WorldUI::kTargetBox, &TargetBoxTemplate);
        GameObject& button = GameObject::Create("CameraButton");
        button.AddComponent<Button>();
        toggle = &button.AddComponent<CameraToggle>();
        // WorldUI sits on the layer object itself, which is why hiding or destroying it takes the
        // markers along.
        worldUi = &layer->AddComponent<WorldUI>();
        engine.Frames(1, kFrame);
    }

    GameObject& Vessel(Vector2 pixel) {
        GameObject& vessel = TargetAt(pixel);
        // Bars and the whale pointer watch a Health; a target from plain TargetAt has none, which
        // the last test relies on.
        vessel.AddComponent<Health>();
        return vessel;
    }

    CameraToggle* toggle = nullptr;
    WorldUI* worldUi = nullptr;
};

TEST_F(MarkerLayer, EachOperationClonesItsTemplateUnderTheLayerAimedAtItsTarget) {
    GameObject& whale = Vessel({300, 300});
    // Past the right edge, so this ship's pointer has to be held at x 1880, while the whale at
    // (300, 300) is in view.
    GameObject& ship = Vessel({2500, 500});
    worldUi->CreateWhalePointer(whale.transform());
    worldUi->CreateShipPointer(ship.transform());
    GameObject* hullBar = worldUi->CreateHelthIndicator(ship.transform());
    GameObject* whaleBar = worldUi->CreateWhaleHealth(whale.transform());
    UIPosIndicator* box = worldUi->CreateTargetHUD(ship.transform());
    ASSERT_NE(hullBar, nullptr);
    ASSERT_NE(whaleBar, nullptr);
    ASSERT_NE(box, nullptr);
    // Five calls, five children, in call order: the indices used below depend on both, so a wrong
    // count ends the test here.
    ASSERT_EQ(layer->transform().childCount(), 5);

    auto markerAt = [&](int index) {
        // Asks for the base type, which also finds the whale pointer and both kinds of bar, so one
        // table can check all five.
        return layer->transform().GetChild(index)->GetComponent<UIPosIndicator>();
    };
    const struct {
        const char* what;
        const GameObject* target;
        // Pointers and the lock box stay on screen to lead the player to a target; bars follow
        // their target out of view.
        bool offScreen;
    } expected[] = {
        {"whale pointer", &whale, true}, {"ship pointer", &ship, true}, {"hull bar", &ship, false},
        {"whale bar", &whale, false},    {"lock box", &ship, true},
    };
    for (int i = 0; i < 5; ++i) {
        const UIPosIndicator* marker = markerAt(i);
        ASSERT_NE(marker, nullptr) << expected[i].what;
        EXPECT_EQ(marker->target.get(), &expected[i].target->transform()) << expected[i].what;
        EXPECT_EQ(marker->IndicateOffScreen, expected[i].offScreen) << expected[i].what;
    }
    // Confirms the derived type that the static_cast at the end of the test takes for granted.
    EXPECT_NE(dynamic_cast<const UIWhale*>(markerAt(0)), nullptr);
    EXPECT_EQ(hullBar->GetComponent<WhaleHlthUI>()->hlth.get(), ship.GetComponent<Health>());

    engine.Frames(1, kFrame);
    EXPECT_NEAR(ScreenPositionOf(*markerAt(1)).x, 1880, 0.5f) << "the ship held at the edge";
    whale.GetComponent<Health>()->Damage(10);
    EXPECT_TRUE(static_cast<const UIWhale*>(markerAt(0))->hurt) << "the pointer listens";
}

TEST_F(MarkerLayer, TheLayerHidesInTheObserverView) {
    EXPECT_TRUE(layer->activeSelf());
    toggle->ToggleGameCam();
    EXPECT_FALSE(layer->activeSelf());
    // The layer is inactive by now and must still hear the toggle, so its listening cannot stop
    // when it is switched off.
    toggle->ToggleGameCam();
    EXPECT_TRUE(layer->activeSelf());
}

TEST_F(MarkerLayer, TheLockBoxHidesOnALossAndShowsOnTheNextLockEvenAfterItsTargetWent) {
    GameObject& player = Vessel({960, 540});
    auto& targeter = player.AddComponent<Brinora::Targeter>();
    auto& lockHud = player.AddComponent<TargetHUD>();
    // TargetHUD asks for its box during this frame, so the box can be fetched only afterwards.
    engine.Frames(1, kFrame);
    ASSERT_TRUE(lockHud.hudOB);
    // The same box is watched from here to the end: one object is hidden and aimed again for every
    // lock, so this reference stays good.
    GameObject& box = lockHud.hudOB->gameObject();
    EXPECT_FALSE(box.activeSelf()) << "no lock yet";

    GameObject& first = Vessel({2500, 500});
    targeter.onAcquiredTarget.Raise(first.transform());
    engine.Frames(1, kFrame);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_NEAR(ScreenPositionOf(*lockHud.hudOB).x, 1880, 0.5f);

    targeter.onLostTarget.Raise();
    EXPECT_FALSE(box.activeSelf());

    // Locks again, since the loss above has already hidden the box and the sinking could otherwise
    // change nothing visible.
    targeter.onAcquiredTarget.Raise(first.transform());
    engine.Frames(1, kFrame);
    Destroy(first);  // sunk while locked: the box loses its target before the targeter speaks
    engine.Frames(2, kFrame);
    ASSERT_TRUE(lockHud.hudOB) << "the box outlives its target";
    EXPECT_FALSE(box.activeSelf());

    // In view, so the box must stand on the target at x 300. Staying at 1880 would mean that it
    // still held the first ship's place.
    GameObject& second = Vessel({300, 700});
    targeter.onAcquiredTarget.Raise(second.transform());
    engine.Frames(1, kFrame);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(lockHud.hudOB->target.get(), &second.transform());
    EXPECT_NEAR(ScreenPositionOf(*lockHud.hudOB).x, 300, 0.5f);
}

TEST_F(MarkerLayer, AHealthIndicatorAsksForABarOverItsOwnObject) {
    GameObject& ship = Vessel({900, 500});
    ship.AddComponent<HealthIndicator>();
    engine.Frames(1, kFrame);
    // The bar counts as a child even while it hides until a hit, so it can be checked without
    // damaging the ship.
    ASSERT_EQ(layer->transform().childCount(), 1);
    EXPECT_EQ(layer->transform().GetChild(0)->GetComponent<DamageHealthBar>()->target.get(),
              &ship.transform());
}

TEST_F(MarkerLayer, MissingPiecesAreSkippedWithOneErrorEach) {
    LogCapture log;
    GameObject& bare = TargetAt({900, 500});  // no Health
    // Two different operations fail for the same reason, and together they may log it just once.
    EXPECT_EQ(worldUi->CreateHelthIndicator(bare.transform()), nullptr);
    EXPECT_EQ(worldUi->CreateWhaleHealth(bare.transform()), nullptr);
    // Replaces the builder registered under this key with one whose object carries a Health in
    // place of a marker. Both calls below then fail on the template, and the second has to stay
    // quiet.
    Resources::Register(WorldUI::kShipIndicator, &MarkerTemplate<Health>);  // no marker on it
    worldUi->CreateShipPointer(bare.transform());
    worldUi->CreateShipPointer(bare.transform());
    engine.Frames(1, kFrame);
    // Nothing half-made may stay under the layer after the failed calls.
    EXPECT_EQ(layer->transform().childCount(), 0);
    EXPECT_EQ(ErrorsContaining(log, "Health on a health bar's target"), 1);
    EXPECT_EQ(ErrorsContaining(log, "ShipIndicator"), 1);

    // This destroys the layer object with WorldUI on it, so `layer` and `worldUi` must not be used
    // from here on. The camera is a separate object, and Vessel still works.
    Destroy(layer->GetComponent<WorldUI>()->gameObject());
    engine.Frames(1, kFrame);
    GameObject& ship = Vessel({900, 500});
    ship.AddComponent<HealthIndicator>();
    ship.AddComponent<Brinora::Targeter>();
    auto& lockHud = ship.AddComponent<TargetHUD>();
    // The second frame would show an error that is repeated each frame; the count must stay at one
    // for the health indicator and one for the lock display.
    engine.Frames(2, kFrame);
    EXPECT_FALSE(lockHud.hudOB);
    EXPECT_EQ(ErrorsContaining(log, "WorldUI instance"), 2) << "one for each client";
}

}  // namespace
