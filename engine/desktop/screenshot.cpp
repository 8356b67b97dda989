/*
 * Copies the GL back buffer into an opaque, top-down RGBA picture for the PNG writer, so it needs
 * a current GL context.
 */
#include "engine/desktop/screenshot.h"

#include "engine/core/png_file.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

bool WriteScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    // Nothing is read for an empty size, and error is set here because WritePngFile is not
    // reached.
    if (width <= 0 || height <= 0) {
        error = "nothing drawn yet";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom, PNG's at the top; the picture is opaque.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, y 0 copies GL's row 2, y 1 copies row 1 and y 2 copies row 0.
        const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::uint8_t* to = flipped.data() + static_cast<std::size_t>(y) * row;
        for (std::size_t x = 0; x < row; x += 4) {
            to[x] = from[x];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x + 2];
            to[x + 3] = 255;
        }
    }
    return WritePngFile(file, width, height, flipped, error);
}
