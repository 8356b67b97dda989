#pragma once

#include "hud/whale_hlth_ui.h"

// A health bar that shows only around hits: each hit switches it on, and it
// switches itself off showTimeInterval seconds after the last one. Until the
// first hit it stays hidden, so a fleet at full health carries no bars.
class DamageHealthBar : public WhaleHlthUI {
public:
    float showTimeInterval = 2.0f;  // seconds shown after a hit
    // Seconds shown since the last hit; spent at set-up, so the bar starts hidden.
    float showCumTime = 0.0f;

    void Appear(int damage);

    void Start() override;
    void Update() override;
};
