#include "engine/desktop/texture_atlas.h"

#include <vector>

TextureAtlas::TextureAtlas() {
    texture_ = GlTexture::Generate();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Storage only: zeroing 16 MiB here cost tens of milliseconds of launch on
    // software GL. Texels outside the images stay undefined, and nothing samples
    // them: each image brings its own transparent gutter (see Add).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::Clear() {
    shelfX_ = 0;
    shelfY_ = 0;
    shelfHeight_ = 0;
    // A 3x3 white block sampled at its centre stays white under linear filtering.
    const std::vector<std::uint8_t> white(std::size_t{3} * 3 * 4, 255);
    const std::optional<AtlasRegion> region = Add(3, 3, white.data());
    const float centreU = (region->u0 + region->u1) * 0.5f;
    const float centreV = (region->v0 + region->v1) * 0.5f;
    white_ = {centreU, centreV, centreU, centreV};
}

std::optional<AtlasRegion> TextureAtlas::Add(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return AtlasRegion{};
    const int paddedWidth = width + 2 * kGutter;
    const int paddedHeight = height + 2 * kGutter;
    if (paddedWidth > kSize || paddedHeight > kSize) return std::nullopt;
    if (shelfX_ + paddedWidth > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + paddedHeight > kSize) return std::nullopt;

    // The image with its gutter, uploaded together: the gutter is what linear
    // filtering reads at the image's edges, so it must be transparent black
    // (premultiplied: nothing) whatever the texture held there before, whether
    // undefined storage or an image from before the last Clear.
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(paddedWidth) * paddedHeight * 4, 0);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = rgba + static_cast<std::size_t>(row) * width * 4;
        std::uint8_t* target =
            padded.data() + (static_cast<std::size_t>(row + kGutter) * paddedWidth + kGutter) * 4;
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * 4; i += 4) {
            const unsigned alpha = source[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                target[i + c] = static_cast<std::uint8_t>((source[i + c] * alpha + 127) / 255);
            }
            target[i + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    const int x = shelfX_ + kGutter;
    const int y = shelfY_ + kGutter;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, paddedWidth, paddedHeight, GL_RGBA,
                    GL_UNSIGNED_BYTE, padded.data());
    shelfX_ += paddedWidth;
    if (paddedHeight > shelfHeight_) shelfHeight_ = paddedHeight;

    const float scale = 1.0f / kSize;
    const auto at = [scale](int pixels) { return static_cast<float>(pixels) * scale; };
    return AtlasRegion{at(x), at(y), at(x + width), at(y + height)};
}
