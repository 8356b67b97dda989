#pragma once

#include "platform/math.h"

// The arithmetic of a screen marker, apart from any scene so it can be checked
// by itself: where a projected point is held inside the screen, and how big a
// marker is at a range.
namespace MarkerPlacement {

struct HeldPoint {
    Vector2 point;      // screen pixels, origin bottom-left
    bool held = false;  // pushed in from outside the margin at some edge
};

// Holds `projected` (pixels, and depth in front of the camera as z) at least
// `margin` pixels inside a screen of `screenSize`. A point behind the camera
// comes out of the projection mirrored through the screen's centre, so it is
// mirrored back first and then pushed out to the edge it lies towards: a
// target behind and to the right is held on the right edge, never on the left,
// and is never shown as if it were on screen.
HeldPoint HoldOnScreen(Vector3 projected, Vector2 screenSize, float margin);

// Uniform scale of a marker `distance` metres from what it follows: `maxSize`
// at or within `referenceDistance`, shrinking towards `minSize` beyond it. At
// distance 0 (the followed point on the camera's marker plane) it is `maxSize`
// instead of a division by zero.
float RangeScale(float minSize, float maxSize, float referenceDistance, float distance);

}  // namespace MarkerPlacement
