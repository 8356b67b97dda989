#include "content/score_templates.h"

#include "content/sprite_art.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management_ui/score_delta_text.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui.h"

using namespace UiKit;

GameObject& BuildScoreTxtTemplate() {
    // Long enough to read "+120" and its cause at a glance, short enough that
    // a burst of gains does not pile up over the map.
    constexpr float kStaySeconds = 0.8f;
    constexpr float kFadeSeconds = 1.2f;
    // The amount is what matters; the cause is read second.
    constexpr int kScoreFontSize = 28;
    constexpr int kOperationFontSize = 18;
    constexpr Vector2 kSize{220.0f, 64.0f};

    RegisterSynthClips();  // the template may be built before any scene registered them
    GameObject& root = GameObject::Create("ScoreTxt");
    auto& rect = root.AddComponent<RectTransform>();
    rect.Place(kCenter, {}, kSize);
    root.AddComponent<AudioSource>();
    auto& score = root.AddComponent<ScoreDeltaText>();
    score.stayTime = kStaySeconds;
    score.fadeTime = kFadeSeconds;
    score.ScoreUp = AudioClips::Get(ClipNames::ScoreUp);
    score.ScoreDown = AudioClips::Get(ClipNames::ScoreDown);
    // Dark and mostly opaque: the map's lightest sand and deepest sea both sit
    // far from the gain green and the loss red.
    constexpr Color kPlate{0.02f, 0.05f, 0.10f, 0.8f};
    GameObject& plate = Tile("Plate", root.transform(), {kCenter, {}, kSize}, kPlate);
    auto& plateImage = *plate.GetComponent<Image>();
    plateImage.raycastTarget = false;  // the region under it takes the tap
    plateImage.cornerRadius = 12.0f;
    score.backdrop = plateImage;
    // Filled at run time with the amount and the already localised cause.
    score.Scoretext =
        ValueLabel("Score", root.transform(), {kTop, {}, {kSize.x, 36.0f}}, kScoreFontSize);
    score.operationTxt = ValueLabel("Operation", root.transform(), {kBottom, {}, {kSize.x, 26.0f}},
                                    kOperationFontSize);
    // A long cause is drawn smaller rather than cut at the plate's ends.
    score.operationTxt->minFontSize = 12;
    // A dark rim as well as the plate: the plate fades a little ahead of the words.
    for (const Ref<Text>& label : {score.Scoretext, score.operationTxt}) {
        label->halo = {0.0f, 0.0f, 0.0f, 0.8f};
    }
    return root;
}

GameObject& BuildWhalingIndicatorTemplate() {
    // Big enough to spot on an ocean at a glance, small enough not to hide it.
    constexpr Vector2 kSize{120.0f, 40.0f};

    GameObject& root = GameObject::Create("WhalingIndicator");
    auto& rect = root.AddComponent<RectTransform>();
    rect.Place(kCenter, {}, kSize);
    auto& badge = root.AddComponent<Image>();
    badge.color = Palette::RustRed;  // the rival's colour: the rival is at work here
    badge.raycastTarget = false;     // the ocean under it takes the tap
    badge.cornerRadius = kSize.y * 0.5f;
    Icon("WhalingIcon", root.transform(), {kLeft, {4.0f, 0.0f}, {32.0f, 32.0f}},
         SpriteNames::HuntMarker);
    Label("WhalingLabel", root.transform(), {kRight, {-4.0f, 0.0f}, {84.0f, kSize.y}},
          TextKeys::Whaling, LocalizedText::TextSize::Small);
    return root;
}
