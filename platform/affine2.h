#pragma once

#include "platform/math.h"

#include <cmath>
#include <optional>

// A 2D affine map of screen pixels: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
// The UI uses it to carry an element's scale and rotation from its layout
// rectangle to the screen.
struct Affine2 {
    float a = 1.0f, b = 0.0f;  // where the x axis goes
    float c = 0.0f, d = 1.0f;  // where the y axis goes
    float tx = 0.0f, ty = 0.0f;

    static constexpr Affine2 identity() { return {}; }
    // The linear map (x axis to `xAxis`, y axis to `yAxis`) with `fixed` kept in place.
    static constexpr Affine2 About(Vector2 fixed, Vector2 xAxis, Vector2 yAxis) {
        return {xAxis.x,
                xAxis.y,
                yAxis.x,
                yAxis.y,
                fixed.x - (xAxis.x * fixed.x + yAxis.x * fixed.y),
                fixed.y - (xAxis.y * fixed.x + yAxis.y * fixed.y)};
    }

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // This map after `inner`: (this * inner).Apply(p) == Apply(inner.Apply(p)).
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr bool isIdentity() const {
        return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
    }
    // Area scale; 0 when the map flattens everything onto a line or a point.
    constexpr float determinant() const { return a * d - b * c; }
    // Nothing when the map is flat (a zero scale): no point maps back.
    std::optional<Affine2> Inverse() const {
        const float det = determinant();
        if (std::abs(det) < 1e-12f) return std::nullopt;
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};
