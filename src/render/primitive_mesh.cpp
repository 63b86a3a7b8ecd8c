#include "render/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace Render {
namespace {

constexpr float kPi = 3.14159265358979f;

uint16_t Index(size_t i) { return static_cast<uint16_t>(i); }

}  // namespace

void PrimitiveMesh::AddFace(glm::vec3 n, glm::vec3 u, glm::vec3 v) {
    const size_t base = vertices.size();
    const glm::vec3 c = n * 0.5f;
    vertices.push_back({c - u * 0.5f - v * 0.5f, n, {0.0f, 1.0f}});
    vertices.push_back({c + u * 0.5f - v * 0.5f, n, {1.0f, 1.0f}});
    vertices.push_back({c + u * 0.5f + v * 0.5f, n, {1.0f, 0.0f}});
    vertices.push_back({c - u * 0.5f + v * 0.5f, n, {0.0f, 0.0f}});
    for (size_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(Index(base + i));
}

void PrimitiveMesh::AddPanel(float x0, float y0, float x1, float y1) {
    const size_t base = vertices.size();
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    // Over the unit square of the shape's space, read from the -z side with +x to the right.
    const auto uv = [](float x, float y) { return glm::vec2(x + 0.5f, 0.5f - y); };
    vertices.push_back({{x0, y0, 0.0f}, n, uv(x0, y0)});
    vertices.push_back({{x1, y0, 0.0f}, n, uv(x1, y0)});
    vertices.push_back({{x1, y1, 0.0f}, n, uv(x1, y1)});
    vertices.push_back({{x0, y1, 0.0f}, n, uv(x0, y1)});
    for (size_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(Index(base + i));
}

PrimitiveMesh PrimitiveMesh::Box() {
    PrimitiveMesh m;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    m.AddFace(x, z, y);
    m.AddFace(-x, -z, y);
    m.AddFace(y, x, z);
    m.AddFace(-y, x, -z);
    m.AddFace(z, -x, y);
    m.AddFace(-z, x, y);
    return m;
}

PrimitiveMesh PrimitiveMesh::Quad() {
    PrimitiveMesh m;
    m.AddPanel(-0.5f, -0.5f, 0.5f, 0.5f);
    return m;
}

PrimitiveMesh PrimitiveMesh::Sphere(int slices, int stacks) {
    PrimitiveMesh m;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = kPi * static_cast<float>(i) / static_cast<float>(stacks);  // 0 at the top
        for (int j = 0; j <= slices; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.vertices.push_back({n * 0.5f, n, {static_cast<float>(j) / static_cast<float>(slices),
                                                static_cast<float>(i) / static_cast<float>(stacks)}});
        }
    }
    const int row = slices + 1;
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const int a = i * row + j, b = a + row;
            for (int k : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(Index(static_cast<size_t>(k)));
        }
    return m;
}

PrimitiveMesh PrimitiveMesh::Capsule(int slices, int capStacks) {
    // Two hemispheres of radius 0.5 whose centres lie 0.5 above and below the middle, joined by the
    // cylinder between them: 2 high in all.
    PrimitiveMesh m;
    const int stacks = capStacks * 2 + 1;  // the extra stack is the cylinder
    for (int i = 0; i <= stacks; ++i) {
        const bool upper = i <= capStacks;
        const int k = upper ? i : i - 1;
        const float phi = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(capStacks);
        const float centre = upper ? 0.5f : -0.5f;
        for (int j = 0; j <= slices; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.vertices.push_back({n * 0.5f + glm::vec3(0.0f, centre, 0.0f), n,
                                  {static_cast<float>(j) / static_cast<float>(slices),
                                   static_cast<float>(i) / static_cast<float>(stacks)}});
        }
    }
    const int row = slices + 1;
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const int a = i * row + j, b = a + row;
            for (int k : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(Index(static_cast<size_t>(k)));
        }
    return m;
}

PrimitiveMesh PrimitiveMesh::DigitGlyph(int digit) {
    // Seven segments a unit high and 0.6 wide, as read from the -z side (+x to the right):
    // a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle; and the one's
    // own strokes, so that it reads as a one and not as a bar or a slash: i its stem, a little right of
    // the middle, j the flag at its top left, k its foot.
    static constexpr std::array<const char*, 10> kSegments = {"abcdef", "ijk",   "abdeg", "abcdg", "bcfg",
                                                              "acdfg",  "acdefg", "abc",  "abcdefg", "abcdfg"};
    PrimitiveMesh m;
    const float w = 0.3f, h = 0.5f, t = 0.06f;  // half width, half height, half stroke
    for (const char* s = kSegments[static_cast<size_t>(std::clamp(digit, 0, 9))]; *s; ++s) {
        switch (*s) {
            case 'a': m.AddPanel(-w, h - 2 * t, w, h); break;
            case 'b': m.AddPanel(w - 2 * t, 0.0f, w, h); break;
            case 'c': m.AddPanel(w - 2 * t, -h, w, 0.0f); break;
            case 'd': m.AddPanel(-w, -h, w, -h + 2 * t); break;
            case 'e': m.AddPanel(-w, -h, -w + 2 * t, 0.0f); break;
            case 'f': m.AddPanel(-w, 0.0f, -w + 2 * t, h); break;
            case 'g': m.AddPanel(-w, -t, w, t); break;
            case 'i': m.AddPanel(0.04f - t, -h, 0.04f + t, h); break;
            case 'j': m.AddPanel(-w * 0.55f, h - 2 * t, 0.04f - t, h); break;
            case 'k': m.AddPanel(-w * 0.6f, -h, w * 0.7f, -h + 2 * t); break;
            default: break;
        }
    }
    return m;
}

const PrimitiveMesh& PrimitiveMesh::Of(Platform::PrimitiveShape shape, int digit) {
    using Platform::PrimitiveShape;
    static const PrimitiveMesh box = Box(), quad = Quad(), sphere = Sphere(), capsule = Capsule();
    static const std::array<PrimitiveMesh, 10> digits = [] {
        std::array<PrimitiveMesh, 10> out;
        for (int d = 0; d < 10; ++d) out[static_cast<size_t>(d)] = DigitGlyph(d);
        return out;
    }();
    switch (shape) {
        case PrimitiveShape::Box: return box;
        case PrimitiveShape::Quad: return quad;
        case PrimitiveShape::Sphere: return sphere;
        case PrimitiveShape::Capsule: return capsule;
        case PrimitiveShape::DigitGlyph: return digits[static_cast<size_t>(std::clamp(digit, 0, 9))];
    }
    return box;
}

}  // namespace Render
