#pragma once

#include "hud/ui_pos_indicator.h"
#include "platform/math.h"
#include "platform/ref.h"

class AudioSource;
class Health;
class Image;

// A whale's pointer: it blinks between the healthy and the hurt colour while
// the whale is hurt, settles back once it is healed, and goes when the whale
// dies. Its own sound plays at every hit.
class UIWhale : public UIPosIndicator {
public:
    Color healthyColor;
    Color hurtColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Seconds from the healthy to the hurt colour (and as long back); 0 or
    // less holds the hurt colour steadily instead of never showing it.
    float pulseSpeed = 0.5f;
    Ref<Image> image;  // the marker's own image, bound on waking
    bool hurt = false;

    // Follows `followed` and listens to the whale's health; without one the
    // pointer only follows (one error says so).
    void Init(Transform& followed, bool indicateOffScreen, Health* hlth);

    void WhaleHurt(int damage);
    void WhaleHealed();
    void WhaleDead();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Seconds the colour takes to settle back on healing.
    static constexpr float kHealedFadeSeconds = 0.2f;
    // The blink's blend towards the hurt colour at `seconds` of game time.
    static float PulseFraction(float seconds, float pulseSpeed);

private:
    Ref<AudioSource> hitSound_;
    // The settling after healing: where it started and how far it has gone.
    Color settleFrom_;
    float settleElapsed_ = kHealedFadeSeconds;
};
