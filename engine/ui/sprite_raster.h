#pragma once

#include "platform/sprites.h"

#include <cstdint>
#include <vector>

// Pixels of a sprite: RGBA, 8 bits a channel, straight (not premultiplied)
// alpha, rows from the bottom up as GL uploads them.
struct SpriteBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes; empty when nothing was drawn

    bool empty() const { return rgba.empty(); }
};

// The largest side RasterizeSprite draws, in pixels: far past the UI atlas, so
// only a broken size reaches it.
inline constexpr int kMaxSpriteSide = 4096;

// Draws `art` into a bitmap of `width` x `height` pixels: its rectangle fills
// the bitmap, shapes are painted in order with anti-aliased edges, and outside
// every shape stays transparent. Stroke widths are multiplied by `pixelScale`
// (the UI scale the bitmap is made for). A side of zero or less gives an empty
// bitmap; a side over kMaxSpriteSide gives an empty bitmap and a warning.
SpriteBitmap RasterizeSprite(const SpriteArt& art, int width, int height, float pixelScale = 1.0f);
