#pragma once

#include "platform/math.h"

#include <optional>
#include <string_view>

// Finds what a scripted tap aims at, the way a tester names it: an active
// object of that name with a rectangle, else a shown label with exactly that
// text (its button, when it sits on one). Gives the centre of the rectangle
// in screen pixels, or nothing when no such thing is on screen.
std::optional<Vector2> FindTapPoint(std::string_view nameOrText);
