// Markers drawn to read at a glance over moving water: a ring that stands out
// on any sea colour, and one bold figure inside it. Coordinates are a unit
// square, y up.
#include "content/sea/hud_sprites.h"

#include "platform/sprites.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace HudSprites {

namespace {

using Points = std::vector<Vector2>;

constexpr int kSegments = 48;  // smooth at the 40 px the pointers are drawn at
constexpr Vector2 kPointerSize{40.0f, 40.0f};

Points Ellipse(Vector2 centre, float rx, float ry) {
    Points points;
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        points.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return points;
}

Points Box(float left, float bottom, float right, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

SpriteShape Shape(Points outline, std::vector<Points> holes = {}) {
    SpriteShape shape;
    shape.outline = std::move(outline);
    shape.holes = std::move(holes);
    return shape;
}

// A ring a tenth of the sprite thick: the pointer's edge on any water.
SpriteShape Ring() {
    return Shape(Ellipse({0.5f, 0.5f}, 0.48f, 0.48f), {Ellipse({0.5f, 0.5f}, 0.38f, 0.38f)});
}

SpriteArt Whale() {
    SpriteArt art;
    art.size = kPointerSize;
    art.shapes.push_back(Ring());
    // A long rounded body, nose to the left, flukes spread at the right.
    art.shapes.push_back(Shape(Ellipse({0.44f, 0.48f}, 0.22f, 0.11f)));
    art.shapes.push_back(Shape({{0.62f, 0.48f}, {0.80f, 0.62f}, {0.74f, 0.48f}, {0.80f, 0.34f}}));
    return art;
}

SpriteArt Ship() {
    SpriteArt art;
    art.size = kPointerSize;
    art.shapes.push_back(Ring());
    // A barbed harpoon head pointing up: the whaler's mark.
    art.shapes.push_back(Shape({{0.5f, 0.80f},
                                {0.66f, 0.56f},
                                {0.55f, 0.60f},
                                {0.55f, 0.22f},
                                {0.45f, 0.22f},
                                {0.45f, 0.60f},
                                {0.34f, 0.56f}}));
    return art;
}

SpriteArt Brackets() {
    SpriteArt art;
    art.size = {72.0f, 72.0f};
    constexpr float kArm = 0.30f;    // each bracket's length along a side
    constexpr float kThick = 0.07f;  // bold enough to see round a small ship
    for (const float x : {0.0f, 1.0f}) {
        for (const float y : {0.0f, 1.0f}) {
            const float sx = x == 0.0f ? 1.0f : -1.0f;  // towards the middle
            const float sy = y == 0.0f ? 1.0f : -1.0f;
            auto corner = [&](float dx, float dy) { return Vector2{x + sx * dx, y + sy * dy}; };
            art.shapes.push_back(
                Shape({corner(0, 0), corner(kArm, 0), corner(kArm, kThick), corner(kThick, kThick),
                       corner(kThick, kArm), corner(0, kArm)}));
        }
    }
    return art;
}

SpriteArt Frame() {
    SpriteArt art;  // stretched to the bar it frames
    art.shapes.push_back(Shape(Box(0, 0, 1, 1), {Box(0.03f, 0.2f, 0.97f, 0.8f)}));
    return art;
}

// Wide head, short shaft: it reads as a direction even at 640x360.
SpriteArt Arrow() {
    SpriteArt art;
    art.size = {72.0f, 72.0f};
    art.shapes.push_back(Shape({{0.5f, 0.96f},
                                {0.92f, 0.52f},
                                {0.64f, 0.52f},
                                {0.64f, 0.06f},
                                {0.36f, 0.06f},
                                {0.36f, 0.52f},
                                {0.08f, 0.52f}}));
    return art;
}

}  // namespace

void Register() {
    Sprites::Define(WhalePointer, Whale());
    Sprites::Define(ShipPointer, Ship());
    Sprites::Define(TargetBox, Brackets());
    Sprites::Define(BarFrame, Frame());
    Sprites::Define(ReturnArrow, Arrow());
}

}  // namespace HudSprites
