#pragma once

#include "engine/desktop/texture_atlas.h"
#include "platform/affine2.h"
#include "platform/math.h"

#include <cstddef>
#include <vector>

// One corner of a UI triangle as the UI shader reads it.
struct UiVertex {
    float x, y;                           // screen pixels, origin bottom-left
    float z;                              // depth, -1 (near) to 1: later in draw order is nearer
    float u, v;                           // atlas coordinates
    float r, g, b, a;                     // premultiplied colour
    float localX, localY;                 // offset from the rounded rectangle's centre, pixels
    float halfWidth, halfHeight, radius;  // the rounded rectangle; radius 0: no rounding
};

// The triangles of one frame's UI, built on the CPU. The storage is kept from
// frame to frame, so a steady screen allocates nothing.
class UiQuads {
public:
    void Clear() { vertices_.clear(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    // The depth of the corners added from now on: one step per element in
    // draw order, so opaque parts can hide what lies under them.
    void SetLayer(std::size_t layer);
    // Reverses the order of the triangles: opaque parts drawn front to back
    // let the depth test skip shading what a nearer one already covers.
    void ReverseTriangles();

    // A rectangle showing `region`, optionally with rounded corners.
    void AddRect(Rect rect, const AtlasRegion& region, Color color, float radius = 0.0f);
    // The `part` of a rectangle `whole`: shaded, textured and rounded as that
    // part of the whole would be.
    void AddRectPart(Rect part, Rect whole, const AtlasRegion& region, Color color, float radius);
    // The part of `rect` that a fill of `amount` (0..1) shows, clockwise from
    // the top, as a fan of triangles; texture and rounding follow the whole rect.
    void AddRadialFill(Rect rect, const AtlasRegion& region, Color color, float amount,
                       float radius);
    // Moves the corners added since `first` (an earlier vertices().size()) through
    // `map`: an element's scale and rotation. Rounding stays in the element's own
    // pixels, so a turned panel keeps its corners.
    void TransformFrom(std::size_t first, const Affine2& map);

private:
    UiVertex Corner(float x, float y, Rect rect, const AtlasRegion& region, Color color,
                    float radius) const;

    std::vector<UiVertex> vertices_;
    float depth_ = 0.0f;
};
