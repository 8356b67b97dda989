/*
 * Tints a following marker from the lock events of the targeter passed to Init, and leaves its
 * placement to the base class.
 */
#include "hud/ui_target_area.h"

#include "hud/weapon_readout.h"
#include "platform/ui.h"

void UITargetArea::Awake() {
    // This override replaces the base Awake, so the base set-up runs only through this call.
    UIPosIndicator::Awake();
    image = GetComponent<Image>();
}

void UITargetArea::Init(Transform& followed, bool indicateOffScreen, Vector3 followedOffset,
                        Vector2 size, Brinora::Targeter& watched) {
    UIPosIndicator::Init(followed, indicateOffScreen, followedOffset);
    targeter = watched;
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = size;
    watched.onAcquiredTarget.AddListener(this, &UITargetArea::FoundTarget);
    watched.onLostTarget.AddListener(this, &UITargetArea::LostTarget);
}

void UITargetArea::FoundTarget(Transform& /*found*/) {
    if (!image) return;
    // With a TrgtAcquireTime of 2 the tint takes 2 seconds to reach red; without a targeter the
    // fade length is 0.
    const float lockSeconds = targeter ? targeter->TrgtAcquireTime : 0.0f;
    image->CrossFadeColor(Color::red(), lockSeconds, false, false);
}

void UITargetArea::LostTarget() {
    if (image) image->CrossFadeColor(Color::white(), kLostFadeSeconds, false, false);
}
