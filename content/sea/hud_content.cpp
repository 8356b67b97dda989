// The mission's HUD: markers over the scene, the out-of-area warning and the
// missile button's reload face. Markers sit under the thumbs' controls and the
// warning above them, so a pointer held at an edge never covers a button.
#include "content/sea/hud_content.h"

#include "content/sea/hud_sprites.h"
#include "content/sea/vessel_templates.h"
#include "content/sprite_art.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "hud/damage_health_bar.h"
#include "hud/health_indicator.h"
#include "hud/missile_btn.h"
#include "hud/mission_area_view.h"
#include "hud/return_arrow.h"
#include "hud/target_hud.h"
#include "hud/ui_pos_indicator.h"
#include "hud/ui_whale.h"
#include "hud/whale_hlth_ui.h"
#include "hud/whalers_left.h"
#include "hud/world_ui.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <vector>

namespace {

using namespace UiKit;

// Held this far in from each edge: clear of rounded phone corners.
constexpr float kPointerMargin = 40.0f;
constexpr Vector2 kPointerSize{40.0f, 40.0f};
// Full size within 60 m (a whale alongside), half size far out: near ones
// stand out, a far pod stays readable.
constexpr float kPointerNear = 60.0f;
constexpr float kPointerFar = 0.5f;
// A bar above the hull or the whale's back, as wide as a ship reads at 720p.
constexpr Vector2 kBarSize{64.0f, 9.0f};
constexpr Vector3 kBarAboveWhale{0.0f, 3.0f, 0.0f};
constexpr Vector3 kBarAboveShip{0.0f, 6.0f, 0.0f};
constexpr Vector2 kBoxSize{72.0f, 72.0f};
// Whale pointers in the organisation's light teal, blinking to red when hurt;
// one blink a second reads as urgent without flicker.
constexpr Color kWhaleHealthy{0.55f, 0.95f, 1.0f, 1.0f};
constexpr Color kWhaleHurt{1.0f, 0.15f, 0.1f, 1.0f};
constexpr float kWhalePulse = 0.5f;
constexpr Color kShipPointer{0.95f, 0.42f, 0.22f, 1.0f};  // the rival's rust, lit for water
constexpr Color kBarFrame{0.02f, 0.08f, 0.18f, 0.9f};
// A hull's bar shows for three seconds after each hit: long enough to read.
constexpr float kHullBarSeconds = 3.0f;
constexpr Color kWarning{0.55f, 0.16f, 0.07f, 0.92f};
constexpr Vector2 kWarningSize{520.0f, 110.0f};
// Beside the warning, clear of the ship, in the amber of the area's border it points back across.
constexpr float kArrowSize = 64.0f;
constexpr Color kArrow{1.0f, 0.78f, 0.12f, 1.0f};

// Text keys of the out-of-area warning.
constexpr const char* kReturnToAreaKey = "ReturnToArea";
constexpr const char* kMissionFailsInKey = "MissionFailsIn";
constexpr const char* kWhalersLeftKey = "WhalersLeft";

// Left, under the pause button: the whalers' mark, what it counts and the
// number, on a dark plate that reads over any water. Below the bottom of the
// sea tutorial's steps (182 from the top), which at a narrow window reach the
// screen's left edge, so a step never covers it.
constexpr Vector2 kCounterAt{20.0f, -196.0f};
constexpr Vector2 kCounterSize{230.0f, 64.0f};
constexpr float kCounterIcon = 44.0f;

// A marker object: a rectangle of `size` with its image, and the marker.
template <class Marker>
Marker& MarkerObject(const char* name, Vector2 size, const char* sprite, Color color) {
    GameObject& object = GameObject::Create(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    auto& image = object.AddComponent<Image>();
    image.sprite = sprite ? sprite : "";
    image.color = color;
    image.raycastTarget = false;  // markers never catch a tap meant for the sea
    auto& marker = object.AddComponent<Marker>();
    marker.screenMargin = kPointerMargin;
    marker.referenceDistance = kPointerNear;
    marker.minSize = kPointerFar;
    marker.maxSize = 1.0f;
    return marker;
}

GameObject& BuildWhaleIndicator() {
    auto& pointer = MarkerObject<UIWhale>(WorldUI::kWhaleIndicator, kPointerSize,
                                          HudSprites::WhalePointer, kWhaleHealthy);
    pointer.healthyColor = kWhaleHealthy;
    pointer.hurtColor = kWhaleHurt;
    pointer.pulseSpeed = kWhalePulse;
    // A whale in view carries its own body: the pointer is for the ones out of sight.
    pointer.disapprInVisRng = true;
    pointer.offset = {0.0f, 1.0f, 0.0f};
    pointer.gameObject().AddComponent<AudioSource>().clip = AudioClips::Get(ClipNames::WhaleCall);
    return pointer.gameObject();
}

GameObject& BuildShipIndicator() {
    auto& pointer = MarkerObject<UIPosIndicator>(WorldUI::kShipIndicator, kPointerSize,
                                                 HudSprites::ShipPointer, kShipPointer);
    pointer.disapprInVisRng = true;
    return pointer.gameObject();
}

template <class Bar>
Bar& HealthBar(const char* name, Vector3 above) {
    auto& bar = MarkerObject<Bar>(name, kBarSize, nullptr, Color::white());
    bar.offset = above;
    bar.HealthyColor = Palette::Gain;
    bar.HurtColor = Palette::Loss;
    bar.changeSpeed = 0.5f;  // a hit drains visibly, a full bar in two seconds
    auto& image = *bar.template GetComponent<Image>();
    image.fillMethod = FillMethod::Horizontal;
    GameObject& frame = GameObject::Create("Frame");
    frame.transform().SetParent(&bar.transform(), false);
    frame.AddComponent<RectTransform>().Stretch(-2.0f);
    auto& outline = frame.AddComponent<Image>();
    outline.sprite = HudSprites::BarFrame;
    outline.color = kBarFrame;
    outline.raycastTarget = false;
    return bar;
}

GameObject& BuildHlthInd() {
    auto& bar = HealthBar<DamageHealthBar>(WorldUI::kHealthIndicator, kBarAboveShip);
    bar.showTimeInterval = kHullBarSeconds;
    return bar.gameObject();
}

GameObject& BuildWhaleHlth() {
    return HealthBar<WhaleHlthUI>(WorldUI::kWhaleHealth, kBarAboveWhale).gameObject();
}

GameObject& BuildTargetBox() {
    auto& box = MarkerObject<UIPosIndicator>(WorldUI::kTargetBox, kBoxSize, HudSprites::TargetBox,
                                             Color::red());
    // The lock moves from target to target: the box waits for the next one.
    box.dstryOnTrgtLost = false;
    return box.gameObject();
}

void MarkerLayer(Transform& canvas) {
    GameObject& layer = FullNode("WorldUI", canvas);
    layer.AddComponent<WorldUI>();
    layer.transform().SetSiblingIndex(0);  // under every control
}

// The mission rules always build the area, which the view finds on set-up.
void OutOfAreaWarning(Transform& canvas, GameObject* playerShip) {
    GameObject& panel = Panel("ReturnMsg", canvas, {kTop, {0.0f, -96.0f}, kWarningSize}, kWarning);
    Label("ReturnTitle", panel.transform(), {kTop, {0.0f, -8.0f}, {kWarningSize.x - 24.0f, 44.0f}},
          kReturnToAreaKey, LocalizedText::TextSize::Normal);
    Label("ReturnBody", panel.transform(),
          {kBottomLeft, {16.0f, 12.0f}, {kWarningSize.x - 110.0f, 44.0f}}, kMissionFailsInKey,
          LocalizedText::TextSize::Small);
    Text& seconds = ValueLabel("TimeLeft", panel.transform(),
                               {kBottomRight, {-20.0f, 8.0f}, {76.0f, 52.0f}}, 40, Palette::Sand);
    GameObject& arrow =
        Tile("ReturnArrow", panel.transform(),
             {kLeft, {-kArrowSize - 12.0f, 0.0f}, {kArrowSize, kArrowSize}}, kArrow);
    auto& arrowImage = *arrow.GetComponent<Image>();
    arrowImage.sprite = HudSprites::ReturnArrow;
    arrowImage.raycastTarget = false;
    auto& pointing = arrow.AddComponent<GameView::ReturnArrow>();
    if (playerShip) pointing.ship = playerShip->transform();
    auto& view = GameObject::Create("MissionAreaView").AddComponent<GameView::MissionAreaView>();
    view.returnMsg = panel;
    view.timeLeft = seconds;
}

void WhalerCounter(Transform& canvas) {
    GameObject& plate =
        Panel("WhalersLeft", canvas, {kTopLeft, kCounterAt, kCounterSize}, kBarFrame);
    GameObject& icon = Tile("WhalersIcon", plate.transform(),
                            {kLeft, {10.0f, 0.0f}, {kCounterIcon, kCounterIcon}}, kShipPointer);
    auto& iconImage = *icon.GetComponent<Image>();
    iconImage.sprite = HudSprites::ShipPointer;
    iconImage.raycastTarget = false;
    Text& caption = Label("WhalersCaption", plate.transform(),
                          {kLeft, {62.0f, 0.0f}, {kCounterSize.x - 124.0f, 44.0f}}, kWhalersLeftKey,
                          LocalizedText::TextSize::Small);
    caption.alignment = TextAlignment::Left;
    caption.minFontSize = kSmallestFontSize;
    Text& number = ValueLabel("WhalersCount", plate.transform(),
                              {kRight, {-12.0f, 0.0f}, {52.0f, 52.0f}}, 34, Palette::Sand);
    number.alignment = TextAlignment::Right;
    plate.AddComponent<GameView::WhalersLeft>().count = number;
}

void VesselBarsAndLockBox(const SeaHudParts& parts) {
    for (GameObject* vessel : parts.vessels) vessel->AddComponent<HealthIndicator>();
    if (GameObject* ship = parts.playerShip) {
        ship->AddComponent<HealthIndicator>();
        if (Transform* rail = ship->transform().Find(VesselNames::MissileRail))
            rail->gameObject().AddComponent<TargetHUD>();
    }
}

}  // namespace

std::vector<TemplateEntry> HudTemplates() {
    return {
        {WorldUI::kWhaleIndicator, &BuildWhaleIndicator},
        {WorldUI::kShipIndicator, &BuildShipIndicator},
        {WorldUI::kHealthIndicator, &BuildHlthInd},
        {WorldUI::kWhaleHealth, &BuildWhaleHlth},
        {WorldUI::kTargetBox, &BuildTargetBox},
    };
}

// The button's disc is the reload face: it fills clockwise as the launcher
// reloads, white while locked and red without a lock. The icon is dark to read
// on the face and on the track under it.
GameObject& BuildMissileButton(Transform& canvas, Vector2 offset, float size) {
    GameObject& button =
        Tile("MissileButton", canvas, {kBottomRight, offset, {size, size}}, Color::red());
    auto& face = *button.GetComponent<Image>();
    face.cornerRadius = size * 0.5f;
    face.fillMethod = FillMethod::Radial360;
    button.AddComponent<Button>();
    TapSound(button, ClipNames::SeaButton);
    GameObject& icon =
        Tile("Icon", button.transform(), {kCenter, {}, {size * 0.6f, size * 0.6f}}, Palette::Panel);
    auto& image = *icon.GetComponent<Image>();
    image.sprite = SpriteNames::Missile;
    image.raycastTarget = false;
    return button;
}

namespace {

// A dark disc under the missile button shows the part of the face still to
// fill, and the face starts following the launcher. Both come with the rest
// of the HUD, after the mission's objects, rather than with the button:
// objects update and draw in the order they are made, and a mission's replay
// and its determinism hash follow that order.
void MissileFace(GameObject& button) {
    GameObject& track = Tile("MissileTrack", *button.transform().parent(), {}, kBarFrame);
    auto& trackRect = *track.GetComponent<RectTransform>();
    const auto& buttonRect = *button.GetComponent<RectTransform>();
    trackRect.anchorMin = buttonRect.anchorMin;
    trackRect.anchorMax = buttonRect.anchorMax;
    trackRect.pivot = buttonRect.pivot;
    trackRect.anchoredPosition = buttonRect.anchoredPosition;
    trackRect.sizeDelta = buttonRect.sizeDelta;
    auto& trackImage = *track.GetComponent<Image>();
    trackImage.cornerRadius = button.GetComponent<Image>()->cornerRadius;
    trackImage.raycastTarget = false;
    track.transform().SetSiblingIndex(button.transform().GetSiblingIndex());
    button.AddComponent<GameView::MissileBtn>();
}

}  // namespace

void BuildSeaHud(const SeaHudParts& parts) {
    HudSprites::Register();
    MarkerLayer(parts.canvas);
    OutOfAreaWarning(parts.canvas, parts.playerShip);
    WhalerCounter(parts.canvas);
    if (parts.missileButton) MissileFace(*parts.missileButton);
    VesselBarsAndLockBox(parts);
}
