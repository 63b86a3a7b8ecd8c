#pragma once
// The sizes of the pictures that sliced widgets stretch, read from their files ahead of a frame's
// build, so that building a draw list reads no file. Kept by path for the assets folder in use (a new
// folder starts over); a picture that cannot be read counts as 0 x 0 (its slices then take the whole
// picture).
#include <map>
#include <string>

#include <glm/vec2.hpp>

namespace Render {

class PictureSizes {
public:
    // The process's catalogue, which the front-ends fill before each frame.
    static PictureSizes& Shared();

    // Reads the size of every picture that a shown widget of the loaded scenes slices (an image with
    // a border) and that is not known yet.
    void LoadShown();
    // Reads one picture's size unless it is known.
    void Load(const std::string& sprite);

    // The size read for the picture; nullptr when it was never read.
    const glm::vec2* Find(const std::string& sprite) const;

private:
    void Follow(const std::string& assets);  // another assets folder: start over

    bool walking = false;
    std::string root;  // the assets folder the sizes were read in
    std::map<std::string, glm::vec2> sizes;
};

}  // namespace Render
