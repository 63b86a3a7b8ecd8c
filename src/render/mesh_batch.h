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
    // position 3, normal 3, uv 2, colour 3, emission 3, tiling 1
    static constexpr int kFloatsPerVertex = 15;

    struct Texture {
        unsigned name = 0;        // the back end's texture
        bool seeThrough = false;  // some pixel not opaque
    };
    struct Batch {
        unsigned texture = 0;
        bool seeThrough = false;
        size_t firstVertex = 0;  // the batch's indices count from this vertex (16-bit indices)
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };

    // Rebuilds the streams for the list's solids; `textureOf` names each solid's texture.
    void Build(const std::vector<MeshItem>& meshes, const std::function<Texture(const MeshItem&)>& textureOf);

    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    std::vector<Batch> batches;

private:
    void Append(const MeshItem& m, const Texture& texture);
    std::vector<Texture> textures;  // per solid, this build
};

}  // namespace Render
