#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes RGBA pixels, 8 bits a channel, rows from the top down, as a PNG;
// false with `error` when the file cannot be written.
bool WritePngFile(const std::filesystem::path& file, int width, int height,
                  const std::vector<std::uint8_t>& rgba, std::string& error);
