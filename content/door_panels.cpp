#include "content/door_panels.h"

#include "management_ui/door_animation_names.h"
#include "platform/animation.h"
#include "platform/ui.h"

#include <algorithm>

namespace {

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void DoorPanels::LateUpdate() {
    if (!doors || !left || !right) return;
    const std::string& state = doors->currentState();
    if (state != lastState_) {
        movingFrom_ = openness_;
        lastState_ = state;
    }
    const float duration = doors->currentStateDuration();
    const float progress = duration > 0.0f ? Ease(doors->stateTime() / duration) : 1.0f;
    // A door opens by its own width, in the layout's unscaled pixels.
    const float scale = RectTransform::uiScale();
    const float travel = scale > 0.0f ? left->rect().width / scale : 0.0f;
    float target = 1.0f;
    if (state == DoorStates::Open || state == DoorStates::Opening) {
        // Each door steps back by half the gap; the map still hides at the sides.
        target = travel > 0.0f ? std::min(1.0f, partedGap * 0.5f / travel) : 1.0f;
    } else if (state == DoorStates::Closed || state == DoorStates::Closing) {
        target = 0.0f;
    }
    const bool moving = state == DoorStates::Closing || state == DoorStates::Opening ||
                        state == DoorStates::OpeningFull;
    openness_ = moving ? movingFrom_ + (target - movingFrom_) * progress : target;
    left->anchoredPosition.x = -openness_ * travel;
    right->anchoredPosition.x = openness_ * travel;
}
