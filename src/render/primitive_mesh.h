#pragma once
// The geometry of each primitive shape a MeshRenderer draws, built once on the CPU: positions and
// normals in the shape's own space, triangles as 16-bit indices (what OpenGL ES 2.0 and WebGL 1 take).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/mesh_renderer.h"

namespace Render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec2 uv{0.0f};  // (0, 0) the texture's top left: a face's top left as seen from its front
};

class PrimitiveMesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;

    // The shared mesh of a shape; `digit` (0 to 9, others clamped) matters for digit glyphs only.
    static const PrimitiveMesh& Of(Platform::PrimitiveShape shape, int digit = 0);

    // Builders, exposed for the tests.
    static PrimitiveMesh Box();
    static PrimitiveMesh Quad();
    static PrimitiveMesh Sphere(int slices = 20, int stacks = 12);
    static PrimitiveMesh Capsule(int slices = 20, int capStacks = 6);
    static PrimitiveMesh DigitGlyph(int digit);

private:
    // A flat rectangle in the x/y plane facing -z, from min to max.
    void AddPanel(float x0, float y0, float x1, float y1);
    void AddFace(glm::vec3 normal, glm::vec3 u, glm::vec3 v);
};

}  // namespace Render
