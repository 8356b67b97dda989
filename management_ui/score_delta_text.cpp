/*
 * Runs one floating text through its appearance, hold, drift and fade. AppearAtPosition resets the
 * text and starts the Stay routine, which ends in StartFading; that starts the Fade routine, which
 * hides or destroys the object. The stay flag ties the routines to LateUpdate, which moves the
 * text only once the flag is cleared.
 */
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

void ScoreDeltaText::Awake() { rect = GetComponent<RectTransform>(); }

void ScoreDeltaText::AppearAtPosition(Vector3 position, const std::string& operation,
                                      const std::string& score, Color color, Vector3 velocity,
                                      ScoreDirection scrDir) {
    // A text shown again starts over: still, opaque, with no sequence running.
    StopRoutine("Stay");
    // A Fade left from the previous showing would otherwise hide the text partway through the new
    // one.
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
    } else {
        transform().SetPosition(position);
    }
    speed = velocity;
    for (const Ref<Text>& label : {Scoretext, operationTxt}) {
        if (label) label->color = color;
    }
    if (Scoretext) Scoretext->text = score;
    if (operationTxt) operationTxt->text = operation;
    // With the default times the text holds for 0.5 s and fades for 1 s, so it is gone about 1.5 s
    // after it appears.
    StartRoutine("Stay", FadeAfter(stayTime));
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
