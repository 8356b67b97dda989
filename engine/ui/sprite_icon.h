#pragma once

#include "platform/sprites.h"

#include <filesystem>
#include <string>

// Writes `art` as a square PNG of `side` pixels, its rectangle filling the
// picture and transparent outside its shapes: an application icon drawn from
// the same polygons the game shows, so it always matches the game's look.
// False with `error` when it cannot be drawn or written.
bool WriteSpriteIcon(const SpriteArt& art, int side, const std::filesystem::path& file,
                     std::string& error);
