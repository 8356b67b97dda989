#pragma once

#include "engine/desktop/texture_atlas.h"
#include "platform/math.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Generated sprites rasterised into the UI atlas the first time an image shows
// them at a size, then reused. A sprite shown at several sizes (a coin in the
// top bar and in a price) keeps one texture per size, so neither is ever
// scaled from the other. An unknown sprite name draws as a plain rectangle (and
// is reported once).
class SpriteTextures {
public:
    explicit SpriteTextures(TextureAtlas& atlas) : atlas_(atlas) {}

    // The sprite's place in the atlas, drawn for an image of `displaySize`
    // pixels at UI scale `pixelScale`, or nothing for a name without art or a
    // full atlas (atlasFull() then says so).
    std::optional<AtlasRegion> Region(const std::string& name, Vector2 displaySize,
                                      float pixelScale);
    bool atlasFull() const { return atlasFull_; }
    // Forgets every sprite: the atlas was cleared.
    void Forget();

private:
    struct Entry {
        int width = 0;  // texels
        int height = 0;
        AtlasRegion region;
    };

    TextureAtlas& atlas_;
    // By sprite name; an empty list for a name without art, so it is reported once.
    std::unordered_map<std::string, std::vector<Entry>> entries_;
    bool atlasFull_ = false;
};
