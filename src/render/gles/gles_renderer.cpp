#include "render/gles/gles_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/type_ptr.hpp>

#include "platform/font.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "render/glyph_atlas.h"
#include "render/mesh_batch.h"
#include "render/picture_atlas.h"
#include "render/widget_batch.h"

namespace Render {
namespace {

// Solids come already in world space (the CPU applies each one's model matrix), so that many draw in
// one call; colour, emission and tiling travel with the vertices.
const char* kMeshVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
attribute vec3 aColor;
attribute vec3 aEmission;
attribute float aTiling;
uniform mat4 uViewProjection;
varying vec3 vNormal;
varying vec2 vUv;
varying vec3 vColor;
varying vec3 vEmission;
void main() {
    vec3 n = normalize(aNormal);
    vNormal = n;
    vColor = aColor;
    vEmission = aEmission;
    if (aTiling > 0.0) {
        // A tiled texture is laid over the world's planes by the face's main axis, so that walls and
        // floors of any size show it at the same scale and seamlessly across their boxes.
        vec3 w = aPosition;
        vec3 a = abs(n);
        vec2 p = w.xy;
        if (a.y >= a.x && a.y >= a.z) p = vec2(w.x, -w.z);
        else if (a.x >= a.z) p = w.zy;
        vUv = vec2(p.x, -p.y) / aTiling;
    } else {
        vUv = aUv;
    }
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Lit base colour times its texture, plus emission, clamped to 1. Both faces of a surface take the light
// alike (the quads are seen from either side). A see-through texture's clear parts are not drawn (door
// symbols); the opaque solids take the same shader without that test, which lets the depth test skip
// hidden pixels before they are shaded.
const char* kMeshFragmentHead = R"(
precision mediump float;
varying vec3 vNormal;
varying vec2 vUv;
varying vec3 vColor;
varying vec3 vEmission;
uniform vec3 uToLight;
uniform float uAmbient;
uniform sampler2D uTexture;
void main() {
    vec4 t = texture2D(uTexture, vUv);
#ifdef SEE_THROUGH
    if (t.a < 0.02) discard;
#endif
    float diffuse = abs(dot(normalize(vNormal), uToLight));
    vec3 lit = vColor * t.rgb * (uAmbient + (1.0 - uAmbient) * diffuse) + vEmission;
    gl_FragColor = vec4(min(lit, vec3(1.0)), t.a);
}
)";

// aMode 0: the colour times the picture texture (unit 0: the picture atlas or a widget's own texture);
// 1: text, the glyph atlas's coverage (unit 1, alpha alone) in the vertices' colour.
const char* kUiVertex = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute float aMode;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColor;
varying float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(
precision mediump float;
varying vec2 vUv;
varying vec4 vColor;
varying float vMode;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
void main() {
    if (vMode > 0.5) gl_FragColor = vec4(vColor.rgb, vColor.a * texture2D(uGlyphs, vUv).a);
    else gl_FragColor = vColor * texture2D(uPictures, vUv);
}
)";

// The scaled 3D part, stretched over the play area.
const char* kBlitVertex = R"(
attribute vec2 aPosition;
varying vec2 vUv;
void main() {
    vUv = aPosition;
    gl_Position = vec4(aPosition * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kBlitFragment = R"(
precision mediump float;
varying vec2 vUv;
uniform sampler2D uTexture;
void main() { gl_FragColor = vec4(texture2D(uTexture, vUv).rgb, 1.0); }
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Platform::Log::Error(std::string("renderer: a shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const std::string& fragment, std::initializer_list<const char*> attributes) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    GLuint location = 0;
    for (const char* a : attributes) glBindAttribLocation(program, location++, a);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Platform::Log::Error(std::string("renderer: a program does not link: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Clamped edges and no mipmaps work for pictures of any size on ES 2.0 and WebGL 1. A picture whose
// sides are powers of two gets mipmaps (icons drawn small stay smooth) and, when asked, repeats.
GLuint NewTexture(int width, int height, const uint8_t* rgba, GLenum format, bool repeat) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, rgba);
    const bool pot = PowerOfTwo(width) && PowerOfTwo(height) && format == GL_RGBA;
    if (pot) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, pot ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = pot && repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

GlesRenderer::GlesRenderer() = default;
GlesRenderer::~GlesRenderer() = default;

unsigned GlesRenderer::Upload(int width, int height, const uint8_t* pixels, unsigned format, bool repeat) {
    ++stats.textureUploads;
    stats.uploadedBytes += static_cast<int64_t>(width) * height * (format == GL_ALPHA ? 1 : 4);
    return NewTexture(width, height, pixels, format, repeat);
}

bool GlesRenderer::Init() {
    if (ready) return true;
    meshProgram = Link(kMeshVertex, kMeshFragmentHead, {"aPosition", "aNormal", "aUv", "aColor", "aEmission", "aTiling"});
    seeThroughProgram = Link(kMeshVertex, std::string("#define SEE_THROUGH\n") + kMeshFragmentHead,
                             {"aPosition", "aNormal", "aUv", "aColor", "aEmission", "aTiling"});
    uiProgram = Link(kUiVertex, kUiFragment, {"aPosition", "aUv", "aColor", "aMode"});
    blitProgram = Link(kBlitVertex, kBlitFragment, {"aPosition"});
    if (!meshProgram || !seeThroughProgram || !uiProgram || !blitProgram) return false;
    // The samplers' texture units never change: set once here, with the locations of what a frame sets.
    for (GLuint program : {meshProgram, seeThroughProgram}) {
        glUseProgram(program);
        glUniform1i(Uniform(program, "uTexture"), 0);
    }
    glUseProgram(uiProgram);
    glUniform1i(Uniform(uiProgram, "uPictures"), 0);
    glUniform1i(Uniform(uiProgram, "uGlyphs"), 1);
    glUseProgram(blitProgram);
    glUniform1i(Uniform(blitProgram, "uTexture"), 0);
    glUseProgram(0);
    for (int i = 0; i < 2; ++i) {
        const GLuint program = i == 0 ? meshProgram : seeThroughProgram;
        meshUniforms[i] = {Uniform(program, "uViewProjection"), Uniform(program, "uToLight"), Uniform(program, "uAmbient")};
    }
    uiScreenUniform = Uniform(uiProgram, "uScreen");
    uiScreen = glm::vec2(0.0f);
    enabledAttributes = 0;
    uploadedMeshes.clear();
    uploadedTextures.clear();
    glGenBuffers(1, &uiBuffer);
    glGenBuffers(1, &meshVertexBuffer);
    glGenBuffers(1, &meshIndexBuffer);
    glGenBuffers(1, &quadBuffer);
    const float quad[] = {0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0};
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = Upload(1, 1, white, GL_RGBA, false);
    const uint8_t clear[4] = {0, 0, 0, 0};
    clearTexture = Upload(1, 1, clear, GL_RGBA, false);
    // 8 x 8 cells of magenta and black, sampled sharp.
    std::vector<uint8_t> checker(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &checker[static_cast<size_t>(y * 64 + x) * 4];
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    checkerTexture = Upload(64, 64, checker.data(), GL_RGBA, false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glyphs = std::make_unique<GlyphAtlas>();
    pictureAtlas = std::make_unique<PictureAtlas>();
    ready = true;
    return true;
}

void GlesRenderer::Release() {
    if (!ready) return;
    for (auto& [path, s] : surfaces)
        if (s.name != checkerTexture && s.name != whiteTexture) glDeleteTextures(1, &s.name);
    surfaces.clear();
    for (auto& [path, source] : widgetPictures)
        if (source.texture && source.texture != checkerTexture && source.texture != clearTexture) glDeleteTextures(1, &source.texture);
    widgetPictures.clear();
    for (auto& [key, h] : held) glDeleteTextures(1, &h.name);
    held.clear();
    missingPictures.clear();
    reportedMissing.clear();
    drawsSinceRelook = 0;
    const GLuint textures[] = {whiteTexture, clearTexture, checkerTexture, glyphTexture, pictureTexture, sceneColor};
    glDeleteTextures(6, textures);
    if (sceneFramebuffer) glDeleteFramebuffers(1, &sceneFramebuffer);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    const GLuint buffers[] = {uiBuffer, meshVertexBuffer, meshIndexBuffer, quadBuffer};
    glDeleteBuffers(4, buffers);
    uploadedMeshes.clear();
    uploadedTextures.clear();
    glDeleteProgram(meshProgram);
    glDeleteProgram(seeThroughProgram);
    glDeleteProgram(uiProgram);
    glDeleteProgram(blitProgram);
    glyphTexture = pictureTexture = sceneColor = sceneFramebuffer = sceneDepth = 0;
    glyphTextureWidth = glyphTextureHeight = pictureTextureSide = sceneWidth = sceneHeight = 0;
    ready = false;
}

float GlesRenderer::SceneScale(int width, int height) const {
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    if (scenePixelBudget <= 0 || pixels <= static_cast<double>(scenePixelBudget)) return 1.0f;
    return static_cast<float>(std::sqrt(static_cast<double>(scenePixelBudget) / pixels));
}

const GlesRenderer::Surface& GlesRenderer::SurfaceTexture(const std::string& path) {
    auto it = surfaces.find(path);
    if (it != surfaces.end()) return it->second;
    Surface s{checkerTexture, false};
    if (Platform::Resources::KindOf(path) != Platform::AssetKind::Picture) {
        s.name = whiteTexture;  // the solid's own colour until the picture is there
        NoteMissing(path);
    } else if (auto texture = Platform::Resources::LoadTexture(path)) {
        s.name = Upload(texture->width, texture->height, texture->pixels.data(), GL_RGBA, true);
        for (size_t i = 3; i < texture->pixels.size() && !s.seeThrough; i += 4) s.seeThrough = texture->pixels[i] < 255;
    }  // else the loader has said why the picture cannot be decoded, once
    return surfaces.emplace(path, s).first->second;
}

GlesRenderer::PictureSource GlesRenderer::WidgetPicture(const std::string& sprite) {
    auto it = widgetPictures.find(sprite);
    if (it != widgetPictures.end()) {
        // A place in the atlas moves when the atlas grows: read it afresh.
        if (!it->second.texture)
            if (const PictureAtlas::Place* place = pictureAtlas->Find(sprite)) return {0, place->uvMin, place->uvMax};
        return it->second;
    }
    PictureSource source{checkerTexture, {0.0f, 0.0f}, {1.0f, 1.0f}};
    if (Platform::Resources::KindOf(sprite) != Platform::AssetKind::Picture) {
        source.texture = clearTexture;  // nothing drawn until the picture is there
        NoteMissing(sprite);
    } else if (auto texture = Platform::Resources::LoadTexture(sprite)) {
        if (const PictureAtlas::Place* place = pictureAtlas->Add(sprite, texture->width, texture->height, texture->pixels.data()))
            source = {0, place->uvMin, place->uvMax};
        else  // larger than the atlas can hold: a texture of its own
            source = {Upload(texture->width, texture->height, texture->pixels.data(), GL_RGBA, false), {0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    return widgetPictures.emplace(sprite, source).first->second;
}

void GlesRenderer::NoteMissing(const std::string& path) {
    missingPictures.insert(path);
    if (!reportedMissing.insert(path).second) return;  // one line per path
#ifdef __EMSCRIPTEN__
    // The page fetches the pictures the first frame does not need after it: not there yet is no fault.
    Platform::Log::Info("renderer: no picture at " + path + " (yet); looked for again every " +
                        std::to_string(kRelookDraws) + " frames");
#else
    Platform::Log::Error("renderer: no picture at " + path + "; drawn without it, looked for again every " +
                         std::to_string(kRelookDraws) + " frames");
#endif
}

void GlesRenderer::RelookMissing() {
    if (missingPictures.empty() || ++drawsSinceRelook < kRelookDraws) return;
    drawsSinceRelook = 0;
    for (const std::string& path : missingPictures) {
        surfaces.erase(path);
        widgetPictures.erase(path);
    }
    missingPictures.clear();
}

unsigned GlesRenderer::HeldTexture(const std::shared_ptr<const Platform::Texture>& texture) {
    auto it = held.find(texture.get());
    if (it != held.end()) return it->second.name;
    GLuint name = checkerTexture;
    if (texture->width > 0 && texture->height > 0 &&
        texture->pixels.size() >= static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
        name = Upload(texture->width, texture->height, texture->pixels.data(), GL_RGBA, false);
    held.emplace(texture.get(), Held{texture, name});
    return name;
}

void GlesRenderer::PrepareGlyphs(const DrawList& list) {
    const Platform::Font* font = Platform::Font::Default();
    if (!font) return;
    // Every glyph of the frame first: a pass that had to start the atlas over (glyphs found before it
    // went) is run again, so that all of the frame's glyphs stand in the atlas together.
    for (int pass = 0; pass < 3; ++pass) {
        const int layout = glyphs->layout();
        for (const UIItem& item : list.ui) {
            if (item.kind != UIItem::Kind::Glyphs) continue;
            for (char32_t cp : item.codepoints)
                if (cp != 0 && cp != U' ') glyphs->Find(*font, cp, item.pixelSize);
        }
        if (glyphs->layout() == layout) break;
    }
}

void GlesRenderer::PreparePictures(const DrawList& list) {
    RelookMissing();
    for (const UIItem& item : list.ui)
        if (item.kind == UIItem::Kind::Picture) WidgetPicture(item.sprite);
    for (const MeshItem& m : list.meshes)
        if (!m.texture.empty()) SurfaceTexture(m.texture);
}

void GlesRenderer::UploadAtlases() {
    // Each atlas once a frame: whole when its size changed, else the rows written since.
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!glyphTexture || glyphTextureWidth != glyphs->width() || glyphTextureHeight != glyphs->height()) {
        if (glyphTexture) glDeleteTextures(1, &glyphTexture);
        glyphTexture = Upload(glyphs->width(), glyphs->height(), glyphs->pixels().data(), GL_ALPHA, false);
        glyphTextureWidth = glyphs->width();
        glyphTextureHeight = glyphs->height();
        glyphs->MarkUploaded();
    } else if (glyphs->dirtyEndRow() > glyphs->dirtyFirstRow()) {
        const int first = glyphs->dirtyFirstRow(), rows = glyphs->dirtyEndRow() - first;
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, glyphs->width(), rows, GL_ALPHA, GL_UNSIGNED_BYTE,
                        glyphs->pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(glyphs->width()));
        ++stats.textureUploads;
        stats.uploadedBytes += static_cast<int64_t>(glyphs->width()) * rows;
        glyphs->MarkUploaded();
    }
    const int side = pictureAtlas->side();
    if (!pictureTexture || pictureTextureSide != side) {
        if (pictureTexture) glDeleteTextures(1, &pictureTexture);
        pictureTexture = Upload(side, side, pictureAtlas->pixels().data(), GL_RGBA, false);
        pictureTextureSide = side;
        pictureAtlas->MarkUploaded();
    } else if (pictureAtlas->dirtyEndRow() > pictureAtlas->dirtyFirstRow()) {
        const int first = pictureAtlas->dirtyFirstRow(), rows = pictureAtlas->dirtyEndRow() - first;
        glBindTexture(GL_TEXTURE_2D, pictureTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, side, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        pictureAtlas->pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(side) * 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        ++stats.textureUploads;
        stats.uploadedBytes += static_cast<int64_t>(side) * rows * 4;
        pictureAtlas->MarkUploaded();
    }
}

void GlesRenderer::UseAttributes(unsigned mask) {
    for (GLuint a = 0; a < 8; ++a) {
        const unsigned bit = 1u << a;
        if ((mask & bit) && !(enabledAttributes & bit)) glEnableVertexAttribArray(a);
        if (!(mask & bit) && (enabledAttributes & bit)) glDisableVertexAttribArray(a);
    }
    enabledAttributes = mask;
}

void GlesRenderer::DrawMeshes(const DrawList& list) {
    std::vector<MeshBatch::Texture> textures;
    textures.reserve(list.meshes.size());
    for (const MeshItem& m : list.meshes) {
        if (m.texture.empty()) {
            textures.push_back({whiteTexture, false});
            continue;
        }
        const Surface& s = SurfaceTexture(m.texture);
        textures.push_back({s.name, s.seeThrough});
    }
    // A room standing still gives the same solids frame after frame: their batch and buffers stay.
    const bool unchanged = list.meshes == uploadedMeshes && textures == uploadedTextures;
    if (!unchanged) {
        meshBatch.Build(list.meshes, [&](const MeshItem& m) { return textures[static_cast<size_t>(&m - list.meshes.data())]; });
        uploadedMeshes = list.meshes;
        uploadedTextures = std::move(textures);
    }
    if (meshBatch.batches.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Each program the batches use gets the camera and light, when they differ from what it holds.
    for (int i = 0; i < 2; ++i) {
        MeshUniforms& u = meshUniforms[i];
        const bool used = std::any_of(meshBatch.batches.begin(), meshBatch.batches.end(),
                                      [i](const MeshBatch::Batch& b) { return b.seeThrough == (i == 1); });
        if (!used || (u.set && u.viewProjection == list.viewProjection && u.toLight == list.toLight && u.ambient == list.ambient))
            continue;
        glUseProgram(i == 0 ? meshProgram : seeThroughProgram);
        glUniformMatrix4fv(u.viewProjectionAt, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
        glUniform3fv(u.toLightAt, 1, glm::value_ptr(list.toLight));
        glUniform1f(u.ambientAt, list.ambient);
        u.set = true;
        u.viewProjection = list.viewProjection;
        u.toLight = list.toLight;
        u.ambient = list.ambient;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, meshVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexBuffer);
    if (!unchanged) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshBatch.vertices.size() * sizeof(MeshBatch::Vertex)),
                     meshBatch.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshBatch.indices.size() * sizeof(uint16_t)),
                     meshBatch.indices.data(), GL_STREAM_DRAW);
    }
    UseAttributes(0x3F);
    // The vertex layout is set again only where a batch counts its indices from another vertex.
    const auto layout = [](size_t firstVertex) {
        using V = MeshBatch::Vertex;
        const GLsizei stride = sizeof(V);
        const auto at = [firstVertex](size_t offset) { return reinterpret_cast<const void*>(firstVertex * sizeof(V) + offset); };
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(V, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(V, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(V, uv)));
        glVertexAttribPointer(3, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(V, color)));
        glVertexAttribPointer(4, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(V, emission)));
        glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(V, tiling)));
    };
    size_t laidOut = ~size_t{0};
    std::optional<bool> seeThrough;  // which program is in use, with blending on for see-through solids
    for (const MeshBatch::Batch& b : meshBatch.batches) {
        // Opaque solids write their colour as it is (blending would give the same), see-through ones blend.
        if (b.seeThrough != seeThrough) {
            seeThrough = b.seeThrough;
            glUseProgram(*seeThrough ? seeThroughProgram : meshProgram);
            if (*seeThrough) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        if (b.firstVertex != laidOut) {
            layout(b.firstVertex);
            laidOut = b.firstVertex;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(b.firstIndex * sizeof(uint16_t)));
        ++stats.drawCalls;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GlesRenderer::DrawWidgets(const DrawList& list) {
    WidgetBatch::Inputs inputs;
    inputs.pictureOf = [this](const UIItem& item) {
        if (item.kind == UIItem::Kind::Texture) return WidgetBatch::Source{HeldTexture(item.texture)};
        const PictureSource p = WidgetPicture(item.sprite);
        return WidgetBatch::Source{p.texture, p.uvMin, p.uvMax};
    };
    inputs.glyphs = glyphs.get();
    inputs.font = Platform::Font::Default();
    inputs.white = pictureAtlas->white();
    widgetBatch.Build(list.ui, inputs);
    if (widgetBatch.vertices.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram);
    if (uiScreen != glm::vec2(list.width, list.height)) {
        uiScreen = glm::vec2(list.width, list.height);
        glUniform2f(uiScreenUniform, uiScreen.x, uiScreen.y);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(widgetBatch.vertices.size() * sizeof(float)),
                 widgetBatch.vertices.data(), GL_STREAM_DRAW);
    const GLsizei stride = WidgetBatch::kFloatsPerVertex * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
    UseAttributes(0x0F);
    for (const WidgetBatch::Batch& b : widgetBatch.batches) {
        if (!b.count) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : pictureTexture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
}

void GlesRenderer::DrawScene(const DrawList& list, int x, int y) {
    const float scale = list.has3D ? SceneScale(list.width, list.height) : 1.0f;
    stats.sceneScale = scale;
    const Platform::Color& bg = list.clearColor;
    if (scale >= 1.0f) {
        glViewport(x, y, list.width, list.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, list.width, list.height);
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        if (list.has3D) DrawMeshes(list);
        return;
    }
    // Fewer pixels for the room, drawn into a framebuffer of its own and stretched over the play area.
    const int w = std::max(1, static_cast<int>(std::lround(list.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(list.height * scale)));
    if (!sceneFramebuffer || w != sceneWidth || h != sceneHeight) {
        if (!sceneFramebuffer) {
            glGenFramebuffers(1, &sceneFramebuffer);
            glGenTextures(1, &sceneColor);
            glGenRenderbuffers(1, &sceneDepth);
        }
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        sceneWidth = w;
        sceneHeight = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glViewport(0, 0, w, h);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.has3D) DrawMeshes(list);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, list.width, list.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(blitProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    UseAttributes(0x01);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats.drawCalls;
}

void GlesRenderer::Draw(const DrawList& list, int x, int y, int framebufferWidth, int framebufferHeight) {
    if (!ready) return;
    stats = Stats{};
    // Textures held by widgets that no longer hold them go.
    for (auto it = held.begin(); it != held.end();) {
        if (it->second.texture.use_count() == 1) {
            glDeleteTextures(1, &it->second.name);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
    // Everything the frame needs, before anything is drawn.
    PrepareGlyphs(list);
    PreparePictures(list);
    UploadAtlases();
    stats.glyphAtlasWidth = glyphs->width();
    stats.glyphAtlasHeight = glyphs->height();
    stats.pictureAtlasSide = pictureAtlas->side();

    // The letterbox bars black; the play area is covered by what follows, so a full-screen clear
    // (a pass over every device pixel) is spent only where the bars are.
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    const int bars[4][4] = {{0, 0, x, framebufferHeight},
                            {x + list.width, 0, framebufferWidth - x - list.width, framebufferHeight},
                            {x, 0, list.width, y},
                            {x, y + list.height, list.width, framebufferHeight - y - list.height}};
    for (const auto& bar : bars)
        if (bar[2] > 0 && bar[3] > 0) {
            glScissor(bar[0], bar[1], bar[2], bar[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    glDisable(GL_SCISSOR_TEST);
    DrawScene(list, x, y);
    glViewport(x, y, list.width, list.height);
    DrawWidgets(list);
}

std::vector<uint8_t> GlesRenderer::ReadRgb(int x, int y, int width, int height) const {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int row = 0; row < height; ++row) {  // GL's rows start at the bottom
        const uint8_t* src = &rgba[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4];
        uint8_t* dst = &rgb[static_cast<size_t>(row) * static_cast<size_t>(width) * 3];
        for (int col = 0; col < width; ++col) {
            dst[col * 3 + 0] = src[col * 4 + 0];
            dst[col * 3 + 1] = src[col * 4 + 1];
            dst[col * 3 + 2] = src[col * 4 + 2];
        }
    }
    return rgb;
}

}  // namespace Render
