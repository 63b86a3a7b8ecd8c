#include "render/mesh_batch.h"

#include <algorithm>
#include <cmath>

#include "render/primitive_mesh.h"

namespace Render {

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void MeshBatch::Append(const MeshItem& m, const Texture& texture) {
    const PrimitiveMesh& mesh = PrimitiveMesh::Of(m.shape, m.digit);
    const size_t vertexCount = vertices.size();
    // A new batch for another texture or look; one counting its indices from its own first vertex only
    // where the stream has outgrown 16-bit indices.
    const bool outgrown = !batches.empty() && vertexCount - batches.back().firstVertex + mesh.vertices.size() > 65535;
    if (batches.empty() || batches.back().texture != texture.name || batches.back().seeThrough != texture.seeThrough || outgrown) {
        const size_t first = batches.empty() ? 0 : batches.back().firstVertex;
        const size_t base = vertexCount - first + mesh.vertices.size() > 65535 ? vertexCount : first;
        batches.push_back({texture.name, texture.seeThrough, base, indices.size(), 0});
    }
    Batch& b = batches.back();
    const auto base = static_cast<uint16_t>(vertexCount - b.firstVertex);
    const uint8_t color[4] = {Byte(m.color.r), Byte(m.color.g), Byte(m.color.b), 255};
    const uint8_t emission[4] = {Byte(m.emission.r), Byte(m.emission.g), Byte(m.emission.b), 255};
    vertices.reserve(vertexCount + mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        const glm::vec4 p = m.model * glm::vec4(v.position, 1.0f);
        const glm::vec3 n = m.normalMatrix * v.normal;
        vertices.push_back({{p.x, p.y, p.z},
                            {n.x, n.y, n.z},
                            {v.uv.x, v.uv.y},
                            {color[0], color[1], color[2], color[3]},
                            {emission[0], emission[1], emission[2], emission[3]},
                            m.tiling});
    }
    const size_t first = indices.size();
    indices.resize(first + mesh.indices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) indices[first + i] = static_cast<uint16_t>(base + mesh.indices[i]);
    b.indexCount += mesh.indices.size();
}

void MeshBatch::Build(const std::vector<MeshItem>& meshes, const std::function<Texture(const MeshItem&)>& textureOf) {
    vertices.clear();
    indices.clear();
    batches.clear();
    textures.clear();
    textures.reserve(meshes.size());
    std::vector<unsigned> order;  // the opaque textures in the order first met
    for (const MeshItem& m : meshes) {
        textures.push_back(textureOf(m));
        const Texture& t = textures.back();
        if (!t.seeThrough && std::find(order.begin(), order.end(), t.name) == order.end()) order.push_back(t.name);
    }
    for (unsigned name : order)
        for (size_t i = 0; i < meshes.size(); ++i)
            if (!textures[i].seeThrough && textures[i].name == name) Append(meshes[i], textures[i]);
    for (size_t i = 0; i < meshes.size(); ++i)
        if (textures[i].seeThrough) Append(meshes[i], textures[i]);
}

}  // namespace Render
