#pragma once

#include "hud/ui_pos_indicator.h"
#include "platform/math.h"
#include "platform/ref.h"

class Health;
class Image;

// A health bar over an object that carries a Health. The shown fill eases
// towards the true share of hit points at changeSpeed, and the bar's colour
// follows the shown fill (a falling bar reddens as it falls, not at once).
class WhaleHlthUI : public UIPosIndicator {
public:
    Color HealthyColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color HurtColor{1.0f, 0.0f, 0.0f, 1.0f};
    float changeSpeed = 0.5f;  // fill units per second
    Ref<Image> hlthIndicatr;   // the marker's own filled image, bound on waking
    // Goes absent with its object; a bar without one reads empty.
    Ref<Health> hlth;

    void Init(Transform& followed, bool indicateOffScreen, Health* health);

    void Awake() override;
    void Update() override;

    // The share of hit points a bar shows, 0..1: empty for a Health that is
    // gone or has no hit points to have (maxHealth <= 0).
    static float ShareOf(const Health* health);

protected:
    // One frame of easing the fill and colouring it.
    void StepBar();
};
