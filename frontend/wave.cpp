/*
 * Recolours a menu wave and moves it towards its target each frame, then deactivates its own
 * object on arrival. StartWave only reactivates the object: it does not move the wave back to
 * where it began.
 */
#include "frontend/wave.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

namespace MenuAesthetics {

namespace {

// A wave this close to its destination has arrived.
constexpr float kArrivalDistance = 0.5f;

Color Blend(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

void Wave::Start() { image = GetComponent<Image>(); }

void Wave::StartWave() { gameObject().SetActive(true); }

void Wave::Update() {
    if (image) {
        const float factor = colorCurve ? std::clamp(colorCurve(Time::time()), 0.0f, 1.0f) : 0.0f;
        image->color = Blend(Color2, Color1, factor);
    }
    auto* rect = GetComponent<RectTransform>();
    const auto* target =
        destinationPos ? destinationPos->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect || !target) return;
    const Vector2 here = rect->screenPosition();
    const Vector2 there = target->screenPosition();
    const float dx = there.x - here.x;
    const float dy = there.y - here.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > kArrivalDistance) {
        // Share of the remaining way to cover now: speed 4 at distance 10 gives 0.4, while at
        // distance 3 it gives 3 / 3 = 1, landing on the target without overshoot. The arrival
        // check keeps the divisor above zero.
        const float step = std::min(speed, distance) / distance;
        rect->SetScreenPosition({here.x + dx * step, here.y + dy * step});
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace MenuAesthetics
