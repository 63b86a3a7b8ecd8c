#pragma once
// What one frame draws, taken from the scene on the CPU: the 3D solids seen through the main camera,
// then the user-interface widgets in the raycast's draw order. No GL here, so the tests and the
// benchmarks build and check it headless; a back end (gles/) submits it as it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/color.h"
#include "platform/mesh_renderer.h"
#include "platform/rect.h"
#include "platform/resources.h"

namespace Render {

struct MeshItem {
    Platform::PrimitiveShape shape = Platform::PrimitiveShape::Box;
    int digit = 0;
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};  // inverse transpose of the model's upper 3 x 3
    Platform::Color color;
    Platform::Color emission;
    std::string texture;  // a picture asset by resource path, empty for none
    float tiling = 0.0f;  // world units per repeat of the texture; 0: once over each face
    std::string path;     // the object's path, for tests and error lines
    friend bool operator==(const MeshItem&, const MeshItem&) = default;
};

struct UIVertex2D {
    glm::vec2 position{0.0f};  // screen pixels, y up
    glm::vec2 uv{0.0f};        // texture coordinates, (0, 0) the picture's top left
    Platform::Color color;
    friend bool operator==(const UIVertex2D&, const UIVertex2D&) = default;
};

struct UIItem {
    enum class Kind {
        Solid,    // a plain rectangle in its vertex colours
        Picture,  // a picture asset by resource path (`sprite`)
        Texture,  // a texture held by the widget (`texture`)
        Glyphs,   // text: one quad per code unit, `codepoints` in the same order
    };
    Kind kind = Kind::Solid;
    std::string sprite;
    std::shared_ptr<const Platform::Texture> texture;
    Platform::Rect clip;  // scissor rectangle in screen pixels
    std::vector<UIVertex2D> vertices;  // triangles, six vertices per quad
    std::vector<char32_t> codepoints;  // Glyphs: one per quad (0 for a blank one)
    float pixelSize = 0.0f;            // Glyphs: the size the glyphs are rasterised at, in pixels
    std::string path;
    friend bool operator==(const UIItem&, const UIItem&) = default;
};

struct DrawList {
    int width = 0;   // the play area in pixels
    int height = 0;
    Platform::Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool has3D = false;  // false: no camera, the canvases alone
    glm::mat4 viewProjection{1.0f};
    // One light from above and in front of the camera (towards the light, unit length), with ambient.
    glm::vec3 toLight{0.0f, 0.8f, -0.6f};
    float ambient = 0.5f;
    std::vector<MeshItem> meshes;
    std::vector<UIItem> ui;
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace Render
