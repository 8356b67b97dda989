#pragma once

#include "platform/math.h"

#include <string>
#include <string_view>
#include <vector>

// Art for UI images, made from code: flat polygons the renderer turns into
// pixels the first time an image shows the sprite. The game only describes
// shapes here; it never sees a pixel.
//
// Coordinates are fractions of the sprite's rectangle, x to the right and y up,
// so the same art fits whatever rectangle an image is laid out at. The colours
// multiply with the image's colour when drawn: art meant to be tinted by the
// game (map regions, upgrade icons) is white, and only art that needs several
// colours of its own (the gem, the coin, the markers) carries them, to be shown
// with a white image colour.

// One filled polygon. Its outline and holes together are filled by the
// even-odd rule: a point is inside when a ray from it crosses an odd number of
// their edges, so winding does not matter and a hole is any contour inside the
// outline. Parts that must overlap without cancelling go in separate shapes.
struct SpriteShape {
    std::vector<Vector2> outline;             // closed implicitly; at least 3 points to draw
    std::vector<std::vector<Vector2>> holes;  // cut out of the outline
    Color fill = Color::white();
    // A band along the inside of every edge, in pixels at UI scale 1 (0: none),
    // so a coast stays one crisp line whatever size the region is drawn at.
    float strokeWidth = 0.0f;
    Color stroke = Color::white();
};

struct SpriteArt {
    std::vector<SpriteShape> shapes;  // painted in order, later over earlier
    // The size the art is made for, in pixels at UI scale 1. Zero for art that
    // stretches to any rectangle (the map's regions): it is drawn at the size of
    // the image that shows it.
    Vector2 size;
};

// The process's sprite art by name. Art is plain data registered by the content
// at start-up; it outlives engines, like the audio clips.
class Sprites {
public:
    // Makes `art` the sprite `name`, replacing any earlier art of that name.
    static void Define(std::string name, SpriteArt art);
    // The art, or nullptr when no art has that name. The pointer stays valid
    // for the process; defining the name again changes what it shows.
    static const SpriteArt* Find(std::string_view name);
    // Every defined name, in alphabetical order.
    static std::vector<std::string_view> Names();
};
