#include "management_ui/score_delta_text.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <algorithm>
#include <array>

void ScoreDeltaText::Awake() { rect = GetComponent<RectTransform>(); }

void ScoreDeltaText::AppearAtPosition(Vector3 position, const std::string& operation,
                                      const std::string& score, Color color, Vector3 velocity,
                                      ScoreDirection scrDir) {
    // A text shown again starts over: still, opaque, with no sequence running.
    StopRoutine("Stay");
    StopRoutine("Fade");
    stay = true;
    for (const Ref<Text>& label : {Scoretext, operationTxt}) {
        if (label) label->CrossFadeAlpha(1.0f, 0.0f);
    }
    if (backdrop) backdrop->CrossFadeAlpha(1.0f, 0.0f);
    if (auto* source = GetComponent<AudioSource>()) {
        source->clip = scrDir == ScoreDirection::Up ? ScoreUp : ScoreDown;
        if (source->clip) source->Play();
    }
    if (rect) {
        rect->SetScreenPosition({position.x, position.y});
        KeepOnScreen();
    } else {
        transform().SetPosition(position);
    }
    speed = velocity;
    for (const Ref<Text>& label : {Scoretext, operationTxt}) {
        if (label) label->color = color;
    }
    if (Scoretext) Scoretext->text = score;
    if (operationTxt) operationTxt->text = operation;
    StartRoutine("Stay", FadeAfter(stayTime));
}

// A cause that lost its first letters at the edge could read as its opposite
// ("free coins" cut to "paid coins" in Russian), so the whole text stays in.
void ScoreDeltaText::KeepOnScreen() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (width <= 0.0f || height <= 0.0f) return;
    const std::array<Vector2, 4> corners = rect->screenCorners();
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    const auto inward = [](float from, float to, float size) {
        if (to - from > size) return 0.0f;  // wider than the screen: nothing fits it all
        if (from < 0.0f) return -from;
        if (to > size) return size - to;
        return 0.0f;
    };
    const Vector2 shift{inward(low.x, high.x, width), inward(low.y, high.y, height)};
    if (shift.x != 0.0f || shift.y != 0.0f) rect->SetScreenPosition(rect->screenPosition() + shift);
}

void ScoreDeltaText::StartFading() {
    for (const Ref<Text>& label : {Scoretext, operationTxt}) {
        if (label) label->CrossFadeAlpha(0.0f, fadeTime);
    }
    if (backdrop) backdrop->CrossFadeAlpha(0.0f, fadeTime);
    stay = false;
    StartRoutine("Fade", DestroyAfter(fadeTime));
}

// Moving after the routines of the frame lets a text whose stay has just ended
// move in that same frame.
void ScoreDeltaText::LateUpdate() {
    if (stay) return;
    const float step = Time::deltaTime();
    if (rect) {
        rect->SetScreenPosition(rect->screenPosition() + Vector2{speed.x, speed.y} * step);
    } else {
        transform().Translate(speed * step);
    }
}

Routine ScoreDeltaText::FadeAfter(float seconds) {
    co_await Seconds(seconds);
    StartFading();
}

Routine ScoreDeltaText::DestroyAfter(float seconds) {
    co_await Seconds(seconds);
    // A kept text must outlive its fade, because the layer's slot refers to this same object for
    // the next showing.
    if (reused) {
        gameObject().SetActive(false);
    } else {
        Destroy(gameObject());
    }
}
