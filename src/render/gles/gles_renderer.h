#pragma once
// Submits a draw list through OpenGL ES 2.0 (the same calls run on WebGL 1): GLSL ES 1.00, 16-bit
// indices, no vertex array objects, nothing of ES 3. Needs a current context on the calling thread.
//
// Pictures are loaded through Resources on first use and kept by path; one that is missing or cannot
// be decoded draws as a magenta and black checkerboard, with one error line per path.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "render/draw_list.h"

namespace Render {

class GlyphAtlas;

class GlesRenderer {
public:
    GlesRenderer();
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Compiles the programs; false with an error line when the context cannot run them.
    bool Init();

    // Draws the list into the framebuffer's rectangle `x, y` (lower left) of the list's size; the rest
    // of a framebuffer of `framebufferWidth` x `framebufferHeight` is cleared to black (the letterbox).
    void Draw(const DrawList& list, int x, int y, int framebufferWidth, int framebufferHeight);

    // The framebuffer's rectangle as 8-bit RGB, the top row first (read before the swap).
    std::vector<uint8_t> ReadRgb(int x, int y, int width, int height) const;

    // Frees every GL object (call with the context current, before it goes).
    void Release();

private:
    struct MeshBuffers {
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };
    const MeshBuffers& Buffers(Platform::PrimitiveShape shape, int digit);
    unsigned PictureTexture(const std::string& sprite, bool repeat);
    unsigned HeldTexture(const std::shared_ptr<const Platform::Texture>& texture);
    unsigned GlyphTexture();
    void DrawMeshes(const DrawList& list);
    void DrawWidgets(const DrawList& list, int x, int y);

    bool ready = false;
    unsigned meshProgram = 0;
    unsigned uiProgram = 0;
    unsigned uiBuffer = 0;
    unsigned whiteTexture = 0;
    unsigned checkerTexture = 0;
    unsigned atlasTexture = 0;
    int atlasUploaded = -1;  // the atlas generation on the GPU
    std::map<int, MeshBuffers> meshes;  // by shape and digit
    std::map<std::string, unsigned> pictures;         // widgets' pictures, clamped at their edges
    std::map<std::string, unsigned> surfaceTextures;  // solids' textures, repeating
    struct Held {
        std::shared_ptr<const Platform::Texture> texture;
        unsigned name = 0;
    };
    std::map<const Platform::Texture*, Held> held;
    std::unique_ptr<GlyphAtlas> atlas;
    std::vector<float> scratch;
};

}  // namespace Render
