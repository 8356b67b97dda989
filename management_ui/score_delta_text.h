#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui.h"

#include <string>

class RectTransform;
class Routine;
class Text;

// A short gain or loss text floating over the map ("+120 Funds"). It stands
// still for stayTime, then drifts by speed and fades out over fadeTime, and
// destroys itself, or, when a layer keeps it for reuse, hides. Positions and speed are screen
// pixels (y up), so a gain that rises has a positive y speed.
class ScoreDeltaText : public Component {
public:
    enum class ScoreDirection { Up = 0, Down = 1 };

    // Seconds of scaled game time the text drifts and fades before it is destroyed.
    float fadeTime = 1.0f;
    // Seconds of scaled game time the text holds still after it appears.
    float stayTime = 0.5f;
    ClipHandle ScoreUp;
    ClipHandle ScoreDown;
    Ref<Text> Scoretext;
    Ref<Text> operationTxt;
    // A dark plate behind both labels, so a gain reads on sand as on sea; may be absent.
    Ref<Image> backdrop;
    // Pixels per second; only x and y are used on screen.
    Vector3 speed;
    // True while the text holds still.
    bool stay = true;
    // Hidden rather than destroyed once faded, for the layer to show again.
    bool reused = false;

    void Awake() override;
    void LateUpdate() override;

    // Places the text, colours and fills both labels, plays the clip for the
    // direction and starts the stay-then-fade sequence, from the start for a
    // text shown again.
    void AppearAtPosition(Vector3 position, const std::string& operation, const std::string& score,
                          Color color, Vector3 velocity, ScoreDirection scrDir);
    void StartFading();

private:
    // Moves the text in from the screen's edge until none of it is cut.
    void KeepOnScreen();
    Routine FadeAfter(float seconds);
    Routine DestroyAfter(float seconds);

    Ref<RectTransform> rect;  // the clone's own rectangle; absent off a canvas
};
