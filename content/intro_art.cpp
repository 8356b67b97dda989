/*
 * Draws five sprites as filled polygons and defines each under its name from the header. Points
 * are fractions of the sprite's box, 0 to 1 with y upwards, so a shape stretches with the
 * rectangle it is shown in.
 */
#include "content/intro_art.h"

#include "platform/sprites.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Points = std::vector<Vector2>;

SpriteShape Fill(Points outline, Color fill = Color::white()) {
    SpriteShape shape;
    shape.outline = std::move(outline);
    shape.fill = fill;
    return shape;
}

// Walks counter-clockwise from the rightmost point in even steps; with 48 segments, point 12 is
// the top, at centre.y + ry. The first point is not repeated at the end.
Points Ellipse(Vector2 centre, float rx, float ry, int segments = 48) {
    Points points;
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return points;
}

// A long rounded body with tail flukes, nose to the right.
SpriteArt Whale() {
    // The body starts at x 0.2 and the tail reaches in to 0.24, so the two overlap without a gap.
    // The eye comes last to lie over the body.
    return {{Fill(Ellipse({0.56f, 0.48f}, 0.36f, 0.2f)),
             Fill({{0.24f, 0.46f}, {0.04f, 0.74f}, {0.1f, 0.48f}, {0.04f, 0.24f}}),
             Fill(Ellipse({0.78f, 0.54f}, 0.025f, 0.025f), {0.05f, 0.1f, 0.2f, 1.0f})},
            {160, 80}};
}

// A hull with a cabin and a harpoon gun, bow to the right.
SpriteArt Ship() {
    // Cabin and hull share the deck line at 0.42, and the funnel stands on the cabin roof at 0.68;
    // move one and its neighbour must follow.
    return {{Fill({{0.02f, 0.42f}, {0.98f, 0.42f}, {0.84f, 0.12f}, {0.1f, 0.12f}}),
             Fill({{0.22f, 0.42f}, {0.5f, 0.42f}, {0.5f, 0.68f}, {0.22f, 0.68f}}),
             Fill({{0.3f, 0.68f}, {0.36f, 0.68f}, {0.36f, 0.9f}, {0.3f, 0.9f}}),
             Fill({{0.78f, 0.42f}, {0.96f, 0.58f}, {0.93f, 0.62f}, {0.76f, 0.46f}})},
            {180, 90}};
}

// A ring around a fluke: the organisation's sign.
SpriteArt Emblem() {
    SpriteShape ring = Fill(Ellipse({0.5f, 0.5f}, 0.48f, 0.48f));
    // The hole leaves a band 0.08 wide. The fluke's points all lie within 0.35 of the centre,
    // clear of the ring's inner edge at 0.4.
    ring.holes.push_back(Ellipse({0.5f, 0.5f}, 0.4f, 0.4f));
    return {{ring,
             Fill({{0.5f, 0.5f},
                   {0.26f, 0.72f},
                   {0.34f, 0.48f},
                   {0.5f, 0.34f},
                   {0.66f, 0.48f},
                   {0.74f, 0.72f}}),
             Fill({{0.47f, 0.5f}, {0.53f, 0.5f}, {0.53f, 0.16f}, {0.47f, 0.16f}})},
            {160, 160}};
}

// A rolling crest: a band that curls at its front.
SpriteArt Crest() {
    return {{Fill({{0.0f, 0.3f},
                   {0.7f, 0.3f},
                   {0.9f, 0.5f},
                   {1.0f, 0.8f},
                   {0.82f, 0.62f},
                   {0.65f, 0.6f},
                   {0.0f, 0.6f}})},
            {}};
}

SpriteArt Flag() {
    // The cloth begins at 0.06, exactly where the pole ends.
    return {{Fill({{0.0f, 0.0f}, {0.06f, 0.0f}, {0.06f, 1.0f}, {0.0f, 1.0f}}),
             Fill({{0.06f, 0.5f}, {1.0f, 0.58f}, {0.94f, 0.76f}, {1.0f, 0.96f}, {0.06f, 1.0f}})},
            {120, 160}};
}

}  // namespace

void RegisterIntroArt() {
    Sprites::Define(IntroSprites::Whale, Whale());
    Sprites::Define(IntroSprites::Ship, Ship());
    Sprites::Define(IntroSprites::Emblem, Emblem());
    Sprites::Define(IntroSprites::Crest, Crest());
    Sprites::Define(IntroSprites::Flag, Flag());
}
