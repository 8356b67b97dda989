/*
 * Each hit restarts a timer that Update runs down; the damage listener stays hooked while the bar
 * is hidden, so Appear can wake it.
 */
#include "hud/damage_health_bar.h"

#include "hud/mission_readout.h"
#include "platform/game_object.h"
#include "platform/time.h"

void DamageHealthBar::Start() {
    showCumTime = showTimeInterval;
    if (hlth) hlth->onDamage.AddListener(this, &DamageHealthBar::Appear);
}

void DamageHealthBar::Appear(int /*damage*/) {
    gameObject().SetActive(true);
    showCumTime = 0.0f;
}

void DamageHealthBar::Update() {
    StepBar();
    // Tested before adding, so the bar hides one frame after time runs out.
    if (showCumTime < showTimeInterval) {
        showCumTime += Time::deltaTime();
    } else {
        gameObject().SetActive(false);
    }
}
