#include "hud/return_arrow.h"

#include "hud/mission_readout.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <cmath>
#include <numbers>

namespace GameView {

namespace {

// The way back is measured this far along the sea from the ship: close
// enough that both ends are in front of the camera whichever way it looks.
constexpr float kLookAhead = 10.0f;

}  // namespace

float ReturnArrow::DegreesToward(Vector2 screenDirection) {
    const float degrees =
        std::atan2(screenDirection.y, screenDirection.x) * 180.0f / std::numbers::pi_v<float>;
    return degrees - 90.0f;
}

void ReturnArrow::LateUpdate() {
    if (!missing_.Check(static_cast<bool>(ship), *this, "ship")) return;
    if (!missing_.Check(static_cast<bool>(MissionArea::instance), *this, "MissionArea instance"))
        return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 from = ship->position();
    Vector3 way = MissionArea::instance->transform().position() - from;
    way.y = 0.0f;
    const float length = way.magnitude();
    if (length < 1e-3f) return;
    const Vector3 ahead = from + way * (kLookAhead / length);
    const Vector3 start = camera->WorldToScreenPoint(from);
    const Vector3 end = camera->WorldToScreenPoint(ahead);
    const Vector2 onScreen{end.x - start.x, end.y - start.y};
    if (onScreen.x == 0.0f && onScreen.y == 0.0f) return;
    transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, DegreesToward(onScreen)));
}

}  // namespace GameView
