// The solids as few draws: each in world space with its colour, emission and tiling on its vertices,
// the opaque ones grouped by texture whatever their order, the see-through ones after all of them in
// scene order; one vertex layout for all while 16-bit indices reach the whole stream, and a batch never
// past what they reach.
#include "render/mesh_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "render/primitive_mesh.h"

namespace {

using Render::MeshBatch;
using Render::MeshItem;

MeshItem Solid(const std::string& path, const std::string& texture, glm::vec3 at = glm::vec3(0.0f),
               Platform::PrimitiveShape shape = Platform::PrimitiveShape::Box) {
    MeshItem m;
    m.shape = shape;
    m.path = path;
    m.texture = texture;
    m.model = glm::translate(glm::mat4(1.0f), at);
    m.color = {0.25f, 0.5f, 0.75f, 1.0f};
    m.emission = {0.1f, 0.0f, 0.0f, 1.0f};
    m.tiling = texture.empty() ? 0.0f : 2.0f;
    return m;
}

// Textures by path: "see" ones are see-through; the name is the path's length, white is 1.
MeshBatch::Texture TextureOf(const MeshItem& m) {
    if (m.texture.empty()) return {1, false};
    return {static_cast<unsigned>(m.texture.size()), m.texture.rfind("see", 0) == 0};
}

TEST(MeshBatch, OpaqueSolidsGroupByTextureAndSeeThroughOnesFollowInSceneOrder) {
    const std::vector<MeshItem> meshes = {Solid("wall", "tex-wall"), Solid("door1", ""),     Solid("sym1", "see-1"),
                                          Solid("door2", ""),        Solid("sym2", "see-22"), Solid("floor", "tex-wall"),
                                          Solid("sym3", "see-1")};
    MeshBatch batch;
    batch.Build(meshes, TextureOf);
    const size_t box = Render::PrimitiveMesh::Of(Platform::PrimitiveShape::Box).indices.size();
    // wall + floor, the two doors, then the symbols in their order (the third one's texture again).
    ASSERT_EQ(batch.batches.size(), 5u);
    const unsigned textures[] = {8, 1, 5, 6, 5};
    const size_t counts[] = {2, 2, 1, 1, 1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(batch.batches[i].texture, textures[i]) << i;
        EXPECT_EQ(batch.batches[i].seeThrough, i >= 2) << i;
        EXPECT_EQ(batch.batches[i].indexCount, counts[i] * box) << i;
        EXPECT_EQ(batch.batches[i].firstVertex, 0u) << i;  // one layout: indices count from the stream's start
    }
    EXPECT_EQ(*std::max_element(batch.indices.begin(), batch.indices.end()), batch.vertices.size() - 1);
    EXPECT_EQ(batch.indices.size(), 7 * box);
}

TEST(MeshBatch, VerticesAreInWorldSpaceWithTheirSolidsLook) {
    MeshItem m = Solid("moved", "tex", {10.0f, 0.0f, -3.0f});
    m.model = glm::scale(m.model, glm::vec3(2.0f));
    m.normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
    MeshBatch batch;
    batch.Build({m}, TextureOf);
    const Render::PrimitiveMesh& box = Render::PrimitiveMesh::Of(Platform::PrimitiveShape::Box);
    ASSERT_EQ(batch.vertices.size(), box.vertices.size());
    for (size_t i = 0; i < box.vertices.size(); ++i) {
        const MeshBatch::Vertex& v = batch.vertices[i];
        const glm::vec3 expected = glm::vec3(10.0f, 0.0f, -3.0f) + 2.0f * box.vertices[i].position;
        EXPECT_EQ(glm::vec3(v.position[0], v.position[1], v.position[2]), expected) << i;
        EXPECT_EQ(glm::vec2(v.uv[0], v.uv[1]), box.vertices[i].uv);
        EXPECT_EQ(glm::normalize(glm::vec3(v.normal[0], v.normal[1], v.normal[2])), box.vertices[i].normal);
        EXPECT_EQ(std::vector<int>(v.color, v.color + 4), (std::vector<int>{64, 128, 191, 255}));
        EXPECT_EQ(std::vector<int>(v.emission, v.emission + 4), (std::vector<int>{26, 0, 0, 255}));
        EXPECT_EQ(v.tiling, 2.0f);
    }
    for (size_t i = 0; i < box.indices.size(); ++i) EXPECT_EQ(batch.indices[i], box.indices[i]);
}

TEST(MeshBatch, ABatchStaysWithinSixteenBitIndices) {
    const size_t sphere = Render::PrimitiveMesh::Of(Platform::PrimitiveShape::Sphere).vertices.size();
    const size_t count = 65535 / sphere + 5;
    std::vector<MeshItem> meshes;
    for (size_t i = 0; i < count; ++i) meshes.push_back(Solid("s", "", {}, Platform::PrimitiveShape::Sphere));
    MeshBatch batch;
    batch.Build(meshes, TextureOf);
    ASSERT_EQ(batch.batches.size(), 2u);
    for (const MeshBatch::Batch& b : batch.batches) {
        const size_t end = b.firstIndex + b.indexCount;
        uint16_t highest = 0;
        for (size_t i = b.firstIndex; i < end; ++i) highest = std::max(highest, batch.indices[i]);
        EXPECT_LT(b.firstVertex + highest, batch.vertices.size());
        EXPECT_LE(highest, 65535);
    }
    EXPECT_EQ(batch.batches[1].firstVertex, (65535 / sphere) * sphere);
}

}  // namespace
