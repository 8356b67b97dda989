/*
 * Builds the UI's triangles on the CPU by appending corners to one list, six for a rectangle and
 * three for each wedge of a radial fill. Corner makes them all, deriving texture position and
 * rounding from the whole rectangle, so separately added pieces join without a seam. The depth set
 * by SetLayer is shared state stamped on every corner added until it is set again. TransformFrom
 * finds an element's corners by index, so it has to run before ReverseTriangles reorders the list.
 */
#include "engine/desktop/ui_vertex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// The point may lie anywhere in `rect`, not just at its corners. At x = 25 in a rect from 0 to 100
// with u0 = 0.2 and u1 = 0.6, fx is 0.25, u is 0.3 and localX is -25.
UiVertex UiQuads::Corner(float x, float y, Rect rect, const AtlasRegion& region, Color color,
                         float radius) const {
    // An empty side would divide by zero, so it takes the region's first edge.
    const float fx = rect.width > 0.0f ? (x - rect.x) / rect.width : 0.0f;
    const float fy = rect.height > 0.0f ? (y - rect.y) / rect.height : 0.0f;
    const float halfWidth = rect.width * 0.5f;
    const float halfHeight = rect.height * 0.5f;
    // Values go in UiVertex's field order. The radius stops at half the shorter side: 30 on a
    // 100x40 rect becomes 20.
    return {x,
            y,
            depth_,
            region.u0 + (region.u1 - region.u0) * fx,
            region.v0 + (region.v1 - region.v0) * fy,
            color.r * color.a,
            color.g * color.a,
            color.b * color.a,
            color.a,
            x - (rect.x + halfWidth),
            y - (rect.y + halfHeight),
            halfWidth,
            halfHeight,
            std::min({radius, halfWidth, halfHeight})};
}

void UiQuads::SetLayer(std::size_t layer) {
    // Steps of 2^-20 in window depth stay apart in a 24-bit depth buffer and
    // are exact in a float; far more elements than a screen holds fit.
    constexpr std::size_t kLayers = std::size_t{1} << 20;
    // Layer 0 already sits one step in front of the far plane, so it passes GL_LESS against a
    // cleared depth. Layers past the cap share the nearest depth.
    const float step = static_cast<float>(std::min(layer + 1, kLayers - 1)) / kLayers;
    depth_ = 1.0f - 2.0f * step;
}

void UiQuads::ReverseTriangles() {
    // Whole triangles stay together (the count is a multiple of three); only
    // their winding turns, and the UI draws without culling.
    std::reverse(vertices_.begin(), vertices_.end());
}

void UiQuads::AddRect(Rect rect, const AtlasRegion& region, Color color, float radius) {
    AddRectPart(rect, rect, region, color, radius);
}

void UiQuads::AddRectPart(Rect part, Rect whole, const AtlasRegion& region, Color color,
                          float radius) {
    const float left = part.x, right = part.x + part.width;
    const float bottom = part.y, top = part.y + part.height;
    const UiVertex a = Corner(left, bottom, whole, region, color, radius);
    const UiVertex b = Corner(right, bottom, whole, region, color, radius);
    const UiVertex c = Corner(right, top, whole, region, color, radius);
    const UiVertex d = Corner(left, top, whole, region, color, radius);
    // Both triangles share the diagonal a-c and run counter-clockwise.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiQuads::AddRadialFill(Rect rect, const AtlasRegion& region, Color color, float amount,
                            float radius) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const float halfWidth = rect.width * 0.5f;
    const float halfHeight = rect.height * 0.5f;
    const float centreX = rect.x + halfWidth;
    const float centreY = rect.y + halfHeight;
    // Clockwise from the top: the corners are where the boundary changes edge,
    // so joining the boundary points at these angles tiles the swept area exactly.
    const float corner = std::atan2(halfWidth, halfHeight);
    // A square filled to 0.5 sorts to 0, 45, 135, 180, 225 and 315 degrees, giving wedges 0-45,
    // 45-135 and 135-180.
    std::array<float, 6> angles{0.0f,
                                corner,
                                std::numbers::pi_v<float> - corner,
                                std::numbers::pi_v<float> + corner,
                                kTurn - corner,
                                amount * kTurn};
    std::sort(angles.begin(), angles.end());
    const auto boundary = [&](float angle) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        // The ray stops at whichever side it meets first; one nearly parallel to a side gets a
        // huge reach there instead of a division by zero.
        const float reachX = std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e9f;
        const float reachY = std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e9f;
        const float reach = std::min(reachX, reachY);
        return Corner(centreX + dx * reach, centreY + dy * reach, rect, region, color, radius);
    };
    const UiVertex centre = Corner(centreX, centreY, rect, region, color, radius);
    const float end = amount * kTurn;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const float from = angles[i];
        const float to = std::min(angles[i + 1], end);
        // Equal angles, as when the fill ends exactly at a corner, would give an empty wedge.
        if (to <= from) continue;
        vertices_.insert(vertices_.end(), {centre, boundary(to), boundary(from)});
        if (angles[i + 1] >= end) break;
    }
}

void UiQuads::TransformFrom(std::size_t first, const Affine2& map) {
    // Only x and y move below; depth, texture and local offsets stay as built.
    if (map.isIdentity()) return;
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        const Vector2 moved = map.Apply({vertices_[i].x, vertices_[i].y});
        vertices_[i].x = moved.x;
        vertices_[i].y = moved.y;
    }
}
