#pragma once
// Submits a draw list through OpenGL ES 2.0 (the same calls run on WebGL 1): GLSL ES 1.00, 16-bit
// indices, no vertex array objects, nothing of ES 3. Needs a current context on the calling thread.
//
// A frame is prepared before anything is drawn: every picture and glyph it needs is loaded, rasterised
// and packed first, and each atlas is uploaded at most once. Then it is drawn in few calls: the solids
// as MeshBatch lays them out, the interface as WidgetBatch does, from one picture atlas and the glyph
// atlas together.
//
// The 3D part is drawn at a render scale that keeps it within a pixel budget (a phone's many device
// pixels would make it fill-bound) and scaled up; the interface is always drawn at the list's pixels.
//
// Pictures are loaded through Resources on first use and kept by path; one that is missing or cannot
// be decoded draws as a magenta and black checkerboard, with one error line per path.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "render/draw_list.h"
#include "render/mesh_batch.h"
#include "render/widget_batch.h"

namespace Render {

class GlyphAtlas;
class PictureAtlas;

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

    // The most pixels the 3D part is drawn at; a larger list draws it at the scale that fits and scales
    // it up. A 540 x 960 screen by default; 0 draws it at the list's pixels always.
    void SetScenePixelBudget(int64_t pixels) { scenePixelBudget = pixels; }
    // The render scale of the 3D part for a list of that size (1: at its pixels).
    float SceneScale(int width, int height) const;

    // What the last Draw did.
    struct Stats {
        int drawCalls = 0;
        int textureUploads = 0;  // glTexImage2D and glTexSubImage2D calls
        int64_t uploadedBytes = 0;
        float sceneScale = 1.0f;
        int glyphAtlasWidth = 0, glyphAtlasHeight = 0;
        int pictureAtlasSide = 0;
    };
    const Stats& lastFrame() const { return stats; }

    // The framebuffer's rectangle as 8-bit RGB, the top row first (read before the swap).
    std::vector<uint8_t> ReadRgb(int x, int y, int width, int height) const;

    // Frees every GL object (call with the context current, before it goes).
    void Release();

private:
    struct Surface {
        unsigned name = 0;
        bool seeThrough = false;  // some pixel not opaque: drawn after the opaque solids, in order
    };
    // Where a widget's picture is drawn from: a place in the picture atlas, or a texture of its own.
    // The place is good until the atlas next grows.
    struct PictureSource {
        unsigned texture = 0;  // 0: the picture atlas
        glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    };
    const Surface& SurfaceTexture(const std::string& path);
    PictureSource WidgetPicture(const std::string& sprite);
    // A picture not in the assets yet (the web page fetches some after the first frame) is drawn
    // without it, and looked for again every kRelookDraws draws until it is there.
    void NoteMissing(const std::string& path);
    void RelookMissing();
    unsigned HeldTexture(const std::shared_ptr<const Platform::Texture>& texture);
    void PrepareGlyphs(const DrawList& list);
    void PreparePictures(const DrawList& list);
    void UploadAtlases();
    void DrawMeshes(const DrawList& list);
    // Enables the vertex attributes of `mask` (bit a for attribute a) and disables the others, calling
    // GL only for those that change.
    void UseAttributes(unsigned mask);
    void DrawWidgets(const DrawList& list);
    void DrawScene(const DrawList& list, int x, int y);
    unsigned Upload(int width, int height, const uint8_t* pixels, unsigned format, bool repeat);

    bool ready = false;
    int64_t scenePixelBudget = 540 * 960;
    Stats stats;
    unsigned meshProgram = 0;
    unsigned seeThroughProgram = 0;
    unsigned uiProgram = 0;
    unsigned blitProgram = 0;
    unsigned meshVertexBuffer = 0, meshIndexBuffer = 0;
    unsigned uiBuffer = 0;
    unsigned quadBuffer = 0;
    unsigned whiteTexture = 0;
    unsigned clearTexture = 0;  // one transparent pixel
    unsigned checkerTexture = 0;
    unsigned glyphTexture = 0;
    int glyphTextureWidth = 0, glyphTextureHeight = 0;
    unsigned pictureTexture = 0;
    int pictureTextureSide = 0;
    // The 3D part's own framebuffer when it is drawn scaled.
    unsigned sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    std::map<std::string, Surface> surfaces;            // solids' textures, repeating
    std::map<std::string, PictureSource> widgetPictures;  // by sprite
    struct Held {
        std::shared_ptr<const Platform::Texture> texture;
        unsigned name = 0;
    };
    std::map<const Platform::Texture*, Held> held;
    static constexpr int kRelookDraws = 30;
    std::set<std::string> missingPictures, reportedMissing;
    int drawsSinceRelook = 0;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<PictureAtlas> pictureAtlas;
    MeshBatch meshBatch;
    WidgetBatch widgetBatch;
    // What GL holds from the frames before, so that a frame calls it only for what changed: the solids
    // last batched and uploaded, the attributes enabled, each mesh program's camera and light, the
    // interface's screen size.
    std::vector<MeshItem> uploadedMeshes;
    std::vector<MeshBatch::Texture> uploadedTextures;
    unsigned enabledAttributes = 0;
    struct MeshUniforms {
        int viewProjectionAt = -1, toLightAt = -1, ambientAt = -1;
        bool set = false;
        glm::mat4 viewProjection{1.0f};
        glm::vec3 toLight{0.0f};
        float ambient = 0.0f;
    };
    MeshUniforms meshUniforms[2];  // the opaque program's, the see-through one's
    int uiScreenUniform = -1;
    glm::vec2 uiScreen{0.0f};
};

}  // namespace Render
