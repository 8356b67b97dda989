/*
 * Turns a whale's health events into a marker's colour and hit sound. The damage and heal handlers
 * set the state, and Update works out the colour from it each frame. While hurt, the blink follows
 * game time; after healing, a timed blend runs once and then the colour is left alone.
 */
#include "hud/ui_whale.h"

#include "hud/mission_readout.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

void UIWhale::Init(Transform& followed, bool indicateOffScreen, Health* hlth) {
    UIPosIndicator::Init(followed, indicateOffScreen);
    if (!missing_.Check(hlth != nullptr, *this, "whale Health")) return;
    hlth->onDamage.AddListener(this, &UIWhale::WhaleHurt);
    hlth->onHealed.AddListener(this, &UIWhale::WhaleHealed);
    hlth->onDie.AddListener(this, &UIWhale::WhaleDead);
}

void UIWhale::Awake() {
    UIPosIndicator::Awake();
    image = GetComponent<Image>();
    hitSound_ = GetComponent<AudioSource>();
}

void UIWhale::Start() {
    // A hit may come before Start; the hurt flag then leaves the colour to Update.
    if (image && !hurt) image->color = healthyColor;
}

// With pulseSpeed 0.5, second 0.25 gives 0.5, second 0.5 gives 1 and second 0.75 gives 0.5 again.
// The negated test also sends a NaN speed to the steady 1.
float UIWhale::PulseFraction(float seconds, float pulseSpeed) {
    if (!(pulseSpeed > 0.0f)) return 1.0f;
    // PingPong rises to pulseSpeed and back; over pulseSpeed it is the share
    // of the way to the hurt colour, so the blink reaches it every period.
    return Math::PingPong(seconds, pulseSpeed) / pulseSpeed;
}

void UIWhale::WhaleHurt(int /*damage*/) {
    hurt = true;
    settleElapsed_ = kHealedFadeSeconds;
    if (hitSound_ && hitSound_->isActiveAndEnabled()) hitSound_->Play();
}

void UIWhale::WhaleHealed() {
    hurt = false;
    if (!image) return;
    // The blend starts from the colour now shown, which may be anywhere in the blink, so healing
    // causes no jump.
    settleFrom_ = image->color;
    settleElapsed_ = 0.0f;
}

void UIWhale::WhaleDead() { Destroy(gameObject()); }

void UIWhale::Update() {
    if (!image) return;
    if (hurt) {
        image->color =
            Color::Lerp(healthyColor, hurtColor, PulseFraction(Time::time(), pulseSpeed));
        return;
    }
    if (settleElapsed_ >= kHealedFadeSeconds) return;
    settleElapsed_ += Time::deltaTime();
    image->color = Color::Lerp(settleFrom_, healthyColor, settleElapsed_ / kHealedFadeSeconds);
}
