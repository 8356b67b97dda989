/*
 * Checks a pixel buffer and encodes it with stb_image_write, whose function bodies the macro
 * compiles here, so no other source in the same program may define it.
 */
#include "engine/core/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool WritePngFile(const std::filesystem::path& file, int width, int height,
                  const std::vector<std::uint8_t>& rgba, std::string& error) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The encoder gets only a pointer, so the size must match: 2 by 3 pixels need 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<std::size_t>(height)) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(),
                        static_cast<int>(row))) {
        error = "cannot write \"" + file.string() + "\"";
        return false;
    }
    return true;
}
