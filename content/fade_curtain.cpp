/*
 * Turns the fade animator's state and the time spent in it into the curtain's alpha, once per late
 * update.
 */
#include "content/fade_curtain.h"

#include "content/startup_controllers.h"

#include <algorithm>

void FadeCurtain::LateUpdate() {
    if (!fade || !curtain) return;
    const std::string& state = fade->currentState();
    // The floor keeps a zero-length state from dividing by zero.
    const float duration = std::max(fade->currentStateDuration(), 0.001f);
    const float t = std::clamp(fade->stateTime() / duration, 0.0f, 1.0f);
    // A state not named below leaves the curtain fully dark.
    float alpha = 1.0f;
    if (state == FadeStates::Clear) {
        alpha = 0.0f;
    } else if (state == FadeStates::FadingIn) {
        alpha = 1.0f - t;
    } else if (state == FadeStates::FadingOut) {
        alpha = t;
    }
    curtain->color.a = alpha;
    // A clear curtain must not swallow the taps that skip the opening.
    curtain->raycastTarget = false;
}
