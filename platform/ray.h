#pragma once

#include "platform/math.h"

// A half-line in world space: where it starts and which way it runs.
struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length, or zero for a ray that goes nowhere

    // The point `distance` metres along the ray from its origin.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
