#pragma once

#include "platform/math.h"

#include <span>
#include <string_view>

// The outlines of the management map's lands, for the renderer to fill as
// their sprites (the oceans are rounded rectangles). Each point is a fraction
// of the land's rectangle, x to the right and y up, the outline running
// counter-clockwise; the renderer scales it to whatever size the land is laid
// out at.
namespace MapShapes {

struct Shape {
    std::string_view sprite;  // the name a region's Image carries
    std::span<const Vector2> outline;
};

std::span<const Shape> All();
// The outline of `sprite`; empty for a sprite the map does not know.
std::span<const Vector2> Outline(std::string_view sprite);

}  // namespace MapShapes
