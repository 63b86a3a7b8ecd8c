// The primitive shapes' geometry: indices in range, the extents the shapes promise, digits of seven
// segments (and a one of its own strokes).
#include "render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    const size_t segments[10] = {6, 3, 5, 5, 4, 5, 6, 3, 7, 6};
    for (int d = 0; d < 10; ++d) EXPECT_EQ(PrimitiveMesh::DigitGlyph(d).indices.size(), segments[d] * 6) << d;
    // A 1 is a stem with a flag and a foot, so that a small one on a phone reads neither as a bar nor as
    // a slash: its strokes reach both sides of the cell's middle (+x right as read from the camera),
    // the foot along the bottom and the flag at the top left.
    float left = 0, right = 0, leftAtTop = 0;
    for (const auto& v : PrimitiveMesh::DigitGlyph(1).vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        if (v.position.y > 0.4f) leftAtTop = std::min(leftAtTop, v.position.x);
    }
    EXPECT_LT(left, -0.1f);
    EXPECT_GT(right, 0.1f);
    EXPECT_LT(leftAtTop, -0.1f);
}

}  // namespace
