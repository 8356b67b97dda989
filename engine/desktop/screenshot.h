#pragma once

#include <filesystem>
#include <string>

// Writes what has been drawn into the back buffer (before the swap) as a PNG
// of `width` x `height` pixels; false with `error` when the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);
