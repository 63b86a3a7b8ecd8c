#pragma once
// The widgets' pictures packed into one RGBA atlas, so that an interface of many pictures draws in a
// few calls. Each picture sits in its cell with its edge pixels repeated into a gutter around it: a
// sample at its edge, and the smaller copies a back end makes (mipmaps), read the picture's own edge
// as a clamped texture of its own would. The atlas is square with a power-of-two side, starts small
// and doubles when a picture does not fit, up to its largest side. A back end uploads the rows written
// since its last upload, or the whole when the size changed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Render {

class PictureAtlas {
public:
    explicit PictureAtlas(int side = 256, int largestSide = 2048, int gutter = 32);

    struct Place {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // the picture's top left and bottom right (v down)
        glm::vec2 Map(glm::vec2 uv) const { return uvMin + (uvMax - uvMin) * uv; }
    };

    // Places a picture (RGBA, rows from the top) under `key` unless it is placed; nullptr when it does
    // not fit even at the largest side. A place holds until the next Add that grows the atlas.
    const Place* Add(const std::string& key, int width, int height, const uint8_t* rgba);
    const Place* Find(const std::string& key) const;

    // A plain white spot, for solid rectangles drawn with the pictures.
    glm::vec2 white() const { return whiteUv; }

    int side() const { return size; }
    const std::vector<uint8_t>& pixels() const { return rgbaPixels; }  // side * side * 4, rows from the top
    int generation() const { return gen; }
    int dirtyFirstRow() const { return dirtyFirst; }
    int dirtyEndRow() const { return dirtyEnd; }
    void MarkUploaded() { dirtyFirst = dirtyEnd = 0; }

private:
    bool Grow();

    int size, largest, gutter;
    std::vector<uint8_t> rgbaPixels;
    std::map<std::string, Place> places;
    glm::vec2 whiteUv{0.0f};
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int gen = 0, dirtyFirst = 0, dirtyEnd = 0;
};

}  // namespace Render
