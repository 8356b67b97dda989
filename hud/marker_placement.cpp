#include "hud/marker_placement.h"

#include <algorithm>
#include <cmath>

namespace MarkerPlacement {

namespace {

// A point behind the camera, brought to the screen's border on the side it
// lies towards (from the camera's view, not the mirrored projection's).
Vector2 BorderTowards(Vector2 projected, Vector2 centre) {
    Vector2 away{centre.x - projected.x, centre.y - projected.y};
    // Straight behind has no side: the bottom edge, where "behind" reads on a
    // camera that looks down at the sea.
    if (away.x == 0.0f && away.y == 0.0f) away = {0.0f, -1.0f};
    const float reach = std::max(std::abs(away.x) / std::max(centre.x, 1.0f),
                                 std::abs(away.y) / std::max(centre.y, 1.0f));
    return {centre.x + away.x / reach, centre.y + away.y / reach};
}

}  // namespace

HeldPoint HoldOnScreen(Vector3 projected, Vector2 screenSize, float margin) {
    const Vector2 centre{screenSize.x * 0.5f, screenSize.y * 0.5f};
    Vector2 point{projected.x, projected.y};
    const bool behind = projected.z < 0.0f;
    if (behind) point = BorderTowards(point, centre);

    HeldPoint result{point, behind};
    const float right = screenSize.x - margin;
    const float top = screenSize.y - margin;
    if (result.point.x > right) {
        result.point.x = right;
        result.held = true;
    }
    if (result.point.x < margin) {
        result.point.x = margin;
        result.held = true;
    }
    if (result.point.y > top) {
        result.point.y = top;
        result.held = true;
    }
    if (result.point.y < margin) {
        result.point.y = margin;
        result.held = true;
    }
    return result;
}

float RangeScale(float minSize, float maxSize, float referenceDistance, float distance) {
    if (!(distance > 0.0f)) return maxSize;
    return Math::Lerp(minSize, maxSize, referenceDistance / distance);
}

}  // namespace MarkerPlacement
