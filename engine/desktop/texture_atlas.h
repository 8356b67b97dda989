#pragma once

#include "engine/desktop/gl_handle.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>

// Where an image sits in the atlas, in texture coordinates (0..1, v up).
struct AtlasRegion {
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// One RGBA texture that every UI image, sprite and glyph is packed into, so a
// whole screen of UI draws with a single texture bound. Images are packed on
// shelves (rows of similar height) with a transparent gutter around each so
// filtering never bleeds a neighbour in. Texels are stored premultiplied.
class TextureAtlas {
public:
    static constexpr int kSize = 2048;  // texels along each side

    TextureAtlas();
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies a straight-alpha RGBA image (row 0 at the bottom) into the atlas.
    // Nothing when it no longer fits: the caller clears and rebuilds.
    std::optional<AtlasRegion> Add(int width, int height, const std::uint8_t* rgba);
    // Forgets every image but the white texel.
    void Clear();
    // A region of one opaque white texel: plain coloured rectangles sample it.
    AtlasRegion white() const { return white_; }
    GLuint texture() const { return texture_; }

private:
    static constexpr int kGutter = 1;

    GlTexture texture_;
    int shelfX_ = 0;       // where the next image starts on the current shelf
    int shelfY_ = 0;       // the current shelf's bottom edge
    int shelfHeight_ = 0;  // the tallest image on the current shelf
    AtlasRegion white_;
};
