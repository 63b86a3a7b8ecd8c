// The primitive shapes' geometry: indices in range, the extents the shapes promise, digits of seven
// segments.
#include "render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

namespace {

using Platform::PrimitiveShape;
using Render::PrimitiveMesh;

TEST(PrimitiveMesh, ShapesHaveTheirExtentsAndValidTriangles) {
    struct Case {
        PrimitiveShape shape;
        glm::vec3 lo, hi;
    };
    const Case cases[] = {
        {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveShape::DigitGlyph, {-0.3f, -0.5f, 0.0f}, {0.3f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        const PrimitiveMesh& m = PrimitiveMesh::Of(c.shape, 8);
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(lo[i], c.lo[i], 1e-4f) << static_cast<int>(c.shape) << " axis " << i;
            EXPECT_NEAR(hi[i], c.hi[i], 1e-4f) << static_cast<int>(c.shape) << " axis " << i;
        }
        for (uint16_t index : m.indices) ASSERT_LT(index, m.vertices.size());
    }
}

TEST(PrimitiveMesh, DigitsAreSevenSegmentGlyphs) {
    const size_t segments[10] = {6, 2, 5, 5, 4, 5, 6, 3, 7, 6};
    for (int d = 0; d < 10; ++d) EXPECT_EQ(PrimitiveMesh::DigitGlyph(d).indices.size(), segments[d] * 6) << d;
    // A 1 lies on the right of its cell as read from the camera (+x right).
    for (const auto& v : PrimitiveMesh::DigitGlyph(1).vertices) EXPECT_GT(v.position.x, 0.0f);
}

}  // namespace
