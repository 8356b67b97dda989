#include "engine/desktop/sprite_textures.h"

#include "engine/ui/sprite_raster.h"
#include "platform/log.h"
#include "platform/sprites.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes are rounded up to a multiple of this, so a panel that grows by a pixel
// or two during a resize does not draw its sprite again.
constexpr int kSizeStep = 8;
constexpr int kMinSide = 8;
constexpr int kMaxSide = 1024;  // half the atlas: a sprite never crowds out the text

int TextureSide(float pixels) {
    const int rounded = int(std::ceil(std::max(pixels, 1.0f) / kSizeStep)) * kSizeStep;
    return std::clamp(rounded, kMinSide, kMaxSide);
}

}  // namespace

std::optional<AtlasRegion> SpriteTextures::Region(const std::string& name, Vector2 displaySize,
                                                  float pixelScale) {
    auto [found, added] = entries_.try_emplace(name);
    std::vector<Entry>& sizes = found->second;
    const SpriteArt* art = Sprites::Find(name);
    if (!art) {
        if (added) Log::Warning("No art for the sprite \"", name, "\"; drawing a plain rectangle.");
        return std::nullopt;
    }
    // Art made for a size is drawn at that size on this screen; art that
    // stretches is drawn at the size it is shown.
    const Vector2 wanted = art->size.x > 0.0f && art->size.y > 0.0f
                               ? Vector2{art->size.x * pixelScale, art->size.y * pixelScale}
                               : displaySize;
    const int width = TextureSide(wanted.x);
    const int height = TextureSide(wanted.y);
    for (const Entry& entry : sizes) {
        if (entry.width == width && entry.height == height) return entry.region;
    }
    const SpriteBitmap bitmap = RasterizeSprite(*art, width, height, pixelScale);
    if (bitmap.empty()) return std::nullopt;
    const std::optional<AtlasRegion> region = atlas_.Add(width, height, bitmap.rgba.data());
    if (!region) {
        atlasFull_ = true;
        return std::nullopt;
    }
    sizes.push_back({width, height, *region});
    return region;
}

void SpriteTextures::Forget() {
    entries_.clear();
    atlasFull_ = false;
}
