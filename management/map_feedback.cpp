#include "management/map_feedback.h"

#include "frontend/localization_manager.h"
#include "management/region.h"
#include "management_ui/bal_message.h"
#include "management_ui/main_menu.h"
#include "management_ui/score_layer.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/text_format.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace {

// Floating texts drift at this many pixels per second.
constexpr float kFloatSpeed = 15.0f;
// Pixels at UI scale 1 between a region's middle, where its name is, and a hunt's marker.
constexpr float kIndicatorBelowName = 44.0f;

// Where on the map a region sits: its rectangle's pivot on screen, or its
// transform for an object without one.
Vector3 MapPosition(const Component& over) {
    if (const auto* rect = over.GetComponent<RectTransform>()) {
        const Vector2 point = rect->screenPosition();
        return {point.x, point.y, 0.0f};
    }
    return over.transform().position();
}

}  // namespace

namespace MapFeedback {

void FloatGain(const Component& over, const std::string& operation, std::int64_t amount) {
    if (!ScoreLayer::instance) return;
    ScoreLayer::instance->CreateScore(
        MapPosition(over), operation, "+" + TextFormat::Integer(amount), Color::green(),
        {0.0f, kFloatSpeed, 0.0f}, ScoreDeltaText::ScoreDirection::Up);
}

void FloatLoss(const Component& over, const std::string& operation, std::int64_t amount) {
    if (!ScoreLayer::instance) return;
    ScoreLayer::instance->CreateScore(
        MapPosition(over), operation, "-" + TextFormat::Integer(amount), Color::red(),
        {0.0f, -kFloatSpeed, 0.0f}, ScoreDeltaText::ScoreDirection::Down);
}

void PlayTapSound() {
    if (GameView::MainMenu::instance) GameView::MainMenu::instance->PlayButtonSound();
}

void ShowLowBalance() {
    if (BalMessage::instance) BalMessage::instance->ShowUp();
}

void ShowBanned(const Region& land, int gems) {
    if (!GameView::MainMenu::instance) return;
    const std::string name =
        land.nameKey.empty() ? land.name() : LocalizationManager::Localize(land.nameKey);
    GameView::MainMenu::instance->ShowBannedIn(name, gems);
}

Ref<GameObject> CreateWhalingIndicator(const Component& over) {
    if (ScoreLayer::instance) {
        // Under the ocean's name, which the marker must not hide.
        const Vector3 at =
            MapPosition(over) - Vector3{0.0f, kIndicatorBelowName * RectTransform::uiScale(), 0.0f};
        if (Ref<GameObject> indicator = ScoreLayer::instance->CreateWhalingIndctor(at))
            return indicator;
    }
    GameObject& bare = GameObject::Create("WhalingIndicator");
    bare.transform().SetPosition(MapPosition(over));
    return bare;
}

void EndWhalingIndicator(GameObject& indicator) {
    if (ScoreLayer::instance) {
        ScoreLayer::instance->EndWhalingIndctor(indicator);
    } else {
        Destroy(indicator);
    }
}

bool MessageOpen() {
    return GameView::MainMenu::instance && GameView::MainMenu::instance->messageOpen();
}

}  // namespace MapFeedback
