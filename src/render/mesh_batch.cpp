#include "render/mesh_batch.h"

#include <algorithm>

#include "render/primitive_mesh.h"

namespace Render {

void MeshBatch::Append(const MeshItem& m, const Texture& texture) {
    const PrimitiveMesh& mesh = PrimitiveMesh::Of(m.shape, m.digit);
    const size_t vertexCount = vertices.size() / kFloatsPerVertex;
    if (batches.empty() || batches.back().texture != texture.name || batches.back().seeThrough != texture.seeThrough ||
        vertexCount - batches.back().firstVertex + mesh.vertices.size() > 65535)
        batches.push_back({texture.name, texture.seeThrough, vertexCount, indices.size(), 0});
    Batch& b = batches.back();
    const auto base = static_cast<uint16_t>(vertexCount - b.firstVertex);
    const size_t at = vertices.size();
    vertices.resize(at + mesh.vertices.size() * kFloatsPerVertex);
    float* out = vertices.data() + at;
    for (const MeshVertex& v : mesh.vertices) {
        const glm::vec4 p = m.model * glm::vec4(v.position, 1.0f);
        const glm::vec3 n = m.normalMatrix * v.normal;
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, v.uv.x, v.uv.y, m.color.r, m.color.g,
                                                m.color.b, m.emission.r, m.emission.g, m.emission.b, m.tiling};
        out = std::copy(std::begin(values), std::end(values), out);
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
