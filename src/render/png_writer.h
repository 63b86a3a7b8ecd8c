#pragma once
// Writes 8-bit RGB pictures as PNG files (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace Render {

class PngWriter {
public:
    // `rgb` holds width * height * 3 bytes, the top row first. False when the file cannot be written.
    static bool WriteRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
};

}  // namespace Render
