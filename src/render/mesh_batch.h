#pragma once
// The solids of a draw list as few draws: each solid's mesh put in world space on the CPU (its model
// matrix applied, colour, emission and tiling carried by its vertices), the opaque ones grouped by
// texture (the depth test sorts them out) and the see-through ones after them in scene order, so that
// a symbol's soft edge blends over the door it lies on. A back end uploads the streams once and draws
// each batch with its texture.
#include <cstdint>
#include <functional>
#include <vector>

#include "render/draw_list.h"

namespace Render {

class MeshBatch {
public:
    // What a vertex holds, 44 bytes: position, normal and uv as floats, then colour and emission as
    // bytes (0 to 255 each, what the framebuffer holds anyway), then tiling.
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        uint8_t color[4];     // rgb, and 255
        uint8_t emission[4];  // rgb, and 255
        float tiling;
    };
    static_assert(sizeof(Vertex) == 44);

    struct Texture {
        unsigned name = 0;        // the back end's texture
        bool seeThrough = false;  // some pixel not opaque
        friend bool operator==(const Texture&, const Texture&) = default;
    };
    struct Batch {
        unsigned texture = 0;
        bool seeThrough = false;
        size_t firstVertex = 0;  // the batch's indices count from this vertex (16-bit indices); 0 while
                                 // the whole stream fits them, so that one vertex layout serves every batch
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };

    // Rebuilds the streams for the list's solids; `textureOf` names each solid's texture.
    void Build(const std::vector<MeshItem>& meshes, const std::function<Texture(const MeshItem&)>& textureOf);

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Batch> batches;

private:
    void Append(const MeshItem& m, const Texture& texture);
    std::vector<Texture> textures;  // per solid, this build
};

}  // namespace Render
