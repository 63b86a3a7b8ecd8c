#include "render/picture_atlas.h"

#include <algorithm>

namespace Render {

PictureAtlas::PictureAtlas(int side, int largestSide, int gutterPixels)
    : size(16), largest(16), gutter(std::max(gutterPixels, 1)) {
    while (size < side) size *= 2;
    while (largest < std::max(largestSide, size)) largest *= 2;
    rgbaPixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const uint8_t white[4 * 4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    if (const Place* p = Add("", 4, 4, white)) whiteUv = (p->uvMin + p->uvMax) * 0.5f;
}

bool PictureAtlas::Grow() {
    if (size >= largest) return false;
    // The side doubles: the rows keep their places in the left half, the coordinates halve.
    std::vector<uint8_t> grown(static_cast<size_t>(size) * 2 * static_cast<size_t>(size) * 2 * 4, 0);
    const size_t row = static_cast<size_t>(size) * 4;
    for (int y = 0; y < size; ++y)
        std::copy_n(rgbaPixels.begin() + static_cast<ptrdiff_t>(y * row), row, grown.begin() + static_cast<ptrdiff_t>(y * row * 2));
    rgbaPixels.swap(grown);
    size *= 2;
    for (auto& [key, p] : places) {
        p.uvMin *= 0.5f;
        p.uvMax *= 0.5f;
    }
    whiteUv *= 0.5f;
    dirtyFirst = 0;
    dirtyEnd = size;
    ++gen;
    return true;
}

const PictureAtlas::Place* PictureAtlas::Add(const std::string& key, int width, int height, const uint8_t* rgba) {
    if (auto it = places.find(key); it != places.end()) return &it->second;
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    const int cellW = width + 2 * gutter, cellH = height + 2 * gutter;
    while (cellW > size || cellH > size)
        if (!Grow()) return nullptr;
    for (;;) {
        if (shelfX + cellW > size) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + cellH <= size) break;
        // A doubled side gives each shelf a second half and new rows below.
        if (!Grow()) return nullptr;
    }
    // The cell: the picture in the middle, each gutter pixel a copy of the nearest edge pixel.
    for (int y = 0; y < cellH; ++y) {
        const int sy = std::clamp(y - gutter, 0, height - 1);
        uint8_t* dst = &rgbaPixels[(static_cast<size_t>(shelfY + y) * static_cast<size_t>(size) + static_cast<size_t>(shelfX)) * 4];
        for (int x = 0; x < cellW; ++x) {
            const int sx = std::clamp(x - gutter, 0, width - 1);
            std::copy_n(rgba + (static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4, 4, dst + x * 4);
        }
    }
    const float s = static_cast<float>(size);
    Place p;
    p.uvMin = {static_cast<float>(shelfX + gutter) / s, static_cast<float>(shelfY + gutter) / s};
    p.uvMax = {static_cast<float>(shelfX + gutter + width) / s, static_cast<float>(shelfY + gutter + height) / s};
    if (dirtyFirst == dirtyEnd) {
        dirtyFirst = shelfY;
        dirtyEnd = shelfY + cellH;
    } else {
        dirtyFirst = std::min(dirtyFirst, shelfY);
        dirtyEnd = std::max(dirtyEnd, shelfY + cellH);
    }
    ++gen;
    shelfX += cellW;
    shelfHeight = std::max(shelfHeight, cellH);
    return &places.emplace(key, p).first->second;
}

const PictureAtlas::Place* PictureAtlas::Find(const std::string& key) const {
    const auto it = places.find(key);
    return it == places.end() ? nullptr : &it->second;
}

}  // namespace Render
