#include "engine/ui/sprite_icon.h"

#include "engine/core/png_file.h"
#include "engine/ui/sprite_raster.h"

#include <cstring>

bool WriteSpriteIcon(const SpriteArt& art, int side, const std::filesystem::path& file,
                     std::string& error) {
    // Strokes are made for the art's own size: scale them with the picture so
    // a large icon's outline is as bold as the small one's.
    const float pixelScale = art.size.x > 0.0f ? float(side) / art.size.x : 1.0f;
    const SpriteBitmap bitmap = RasterizeSprite(art, side, side, pixelScale);
    if (bitmap.empty()) {
        error = "cannot draw a " + std::to_string(side) + " pixel icon";
        return false;
    }
    // The raster's rows run from the bottom up, as GL uploads them; PNG's from the top.
    const std::size_t row = static_cast<std::size_t>(bitmap.width) * 4;
    std::vector<std::uint8_t> topDown(bitmap.rgba.size());
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bitmap.rgba.data() + static_cast<std::size_t>(bitmap.height - 1 - y) * row,
                    row);
    }
    return WritePngFile(file, bitmap.width, bitmap.height, topDown, error);
}
