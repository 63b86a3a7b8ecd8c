#include "render/gles/gles_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/font.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "render/glyph_atlas.h"
#include "render/primitive_mesh.h"

namespace Render {
namespace {

const char* kMeshVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform float uTiling;
varying vec3 vNormal;
varying vec2 vUv;
void main() {
    vec3 n = normalize(uNormal * aNormal);
    vNormal = n;
    if (uTiling > 0.0) {
        // A tiled texture is laid over the world's planes by the face's main axis, so that walls and
        // floors of any size show it at the same scale and seamlessly across their boxes.
        vec3 w = (uModel * vec4(aPosition, 1.0)).xyz;
        vec3 a = abs(n);
        vec2 p = w.xy;
        if (a.y >= a.x && a.y >= a.z) p = vec2(w.x, -w.z);
        else if (a.x >= a.z) p = w.zy;
        vUv = vec2(p.x, -p.y) / uTiling;
    } else {
        vUv = aUv;
    }
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Lit base colour times its texture, plus emission, clamped to 1. Both faces of a surface take the light
// alike (the quads are seen from either side). A texture's clear parts are not drawn (door symbols).
const char* kMeshFragment = R"(
precision mediump float;
varying vec3 vNormal;
varying vec2 vUv;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uToLight;
uniform float uAmbient;
uniform sampler2D uTexture;
void main() {
    vec4 t = texture2D(uTexture, vUv);
    if (t.a < 0.02) discard;
    float diffuse = abs(dot(normalize(vNormal), uToLight));
    vec3 lit = uColor.rgb * t.rgb * (uAmbient + (1.0 - uAmbient) * diffuse) + uEmission.rgb;
    gl_FragColor = vec4(min(lit, vec3(1.0)), t.a);
}
)";

const char* kUiVertex = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uAlphaOnly: the glyph atlas holds coverage in alpha alone, the text's colour comes from the vertices.
const char* kUiFragment = R"(
precision mediump float;
varying vec2 vUv;
varying vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
void main() {
    vec4 t = texture2D(uTexture, vUv);
    if (uAlphaOnly > 0.5) t = vec4(1.0, 1.0, 1.0, t.a);
    gl_FragColor = vColor * t;
}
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

GLuint Link(const char* vertex, const char* fragment, std::initializer_list<const char*> attributes) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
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
GLuint Upload(int width, int height, const uint8_t* rgba, GLenum format = GL_RGBA, bool repeat = false) {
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

bool GlesRenderer::Init() {
    if (ready) return true;
    meshProgram = Link(kMeshVertex, kMeshFragment, {"aPosition", "aNormal", "aUv"});
    uiProgram = Link(kUiVertex, kUiFragment, {"aPosition", "aUv", "aColor"});
    if (!meshProgram || !uiProgram) return false;
    glGenBuffers(1, &uiBuffer);
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = Upload(1, 1, white);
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
    checkerTexture = Upload(64, 64, checker.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    atlas = std::make_unique<GlyphAtlas>();
    ready = true;
    return true;
}

void GlesRenderer::Release() {
    if (!ready) return;
    for (auto& [key, m] : meshes) {
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    meshes.clear();
    for (auto* cache : {&pictures, &surfaceTextures}) {
        for (auto& [path, name] : *cache)
            if (name != checkerTexture) glDeleteTextures(1, &name);
        cache->clear();
    }
    for (auto& [key, h] : held) glDeleteTextures(1, &h.name);
    held.clear();
    const GLuint textures[] = {whiteTexture, checkerTexture, atlasTexture};
    glDeleteTextures(3, textures);
    glDeleteBuffers(1, &uiBuffer);
    glDeleteProgram(meshProgram);
    glDeleteProgram(uiProgram);
    atlasTexture = 0;
    atlasUploaded = -1;
    ready = false;
}

const GlesRenderer::MeshBuffers& GlesRenderer::Buffers(Platform::PrimitiveShape shape, int digit) {
    const int key = static_cast<int>(shape) * 16 + (shape == Platform::PrimitiveShape::DigitGlyph ? std::clamp(digit, 0, 9) : 0);
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second;
    const PrimitiveMesh& mesh = PrimitiveMesh::Of(shape, digit);
    MeshBuffers b;
    glGenBuffers(1, &b.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &b.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    b.indexCount = static_cast<int>(mesh.indices.size());
    return meshes.emplace(key, b).first->second;
}

unsigned GlesRenderer::PictureTexture(const std::string& sprite, bool repeat) {
    // A widget's picture and a surface's are uploaded apart: only a surface's repeats.
    auto& cache = repeat ? surfaceTextures : pictures;
    auto it = cache.find(sprite);
    if (it != cache.end()) return it->second;
    GLuint name = checkerTexture;
    if (Platform::Resources::KindOf(sprite) != Platform::AssetKind::Picture) {
        if (!(repeat ? pictures : surfaceTextures).count(sprite))  // one line per path
            Platform::Log::Error("renderer: no picture at " + sprite + "; drawn as a checkerboard");
    } else if (auto texture = Platform::Resources::LoadTexture(sprite)) {
        name = Upload(texture->width, texture->height, texture->pixels.data(), GL_RGBA, repeat);
    }  // else the loader has said why the picture cannot be decoded, once
    cache.emplace(sprite, name);
    return name;
}

unsigned GlesRenderer::HeldTexture(const std::shared_ptr<const Platform::Texture>& texture) {
    auto it = held.find(texture.get());
    if (it != held.end()) return it->second.name;
    GLuint name = checkerTexture;
    if (texture->width > 0 && texture->height > 0 &&
        texture->pixels.size() >= static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
        name = Upload(texture->width, texture->height, texture->pixels.data());
    held.emplace(texture.get(), Held{texture, name});
    return name;
}

unsigned GlesRenderer::GlyphTexture() {
    if (atlasUploaded == atlas->generation()) return atlasTexture;
    if (!atlasTexture) {
        atlasTexture = Upload(atlas->width(), atlas->height(), atlas->pixels().data(), GL_ALPHA);
    } else {
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas->width(), atlas->height(), GL_ALPHA, GL_UNSIGNED_BYTE,
                        atlas->pixels().data());
    }
    atlasUploaded = atlas->generation();
    return atlasTexture;
}

void GlesRenderer::DrawMeshes(const DrawList& list) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Solids come in scene order and a decoration after the surface it lies on: the soft edges of a
    // textured one blend over what is drawn already.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glUseProgram(meshProgram);
    const GLint mvp = Uniform(meshProgram, "uMvp"), normal = Uniform(meshProgram, "uNormal");
    const GLint model = Uniform(meshProgram, "uModel"), tiling = Uniform(meshProgram, "uTiling");
    const GLint color = Uniform(meshProgram, "uColor"), emission = Uniform(meshProgram, "uEmission");
    glUniform3fv(Uniform(meshProgram, "uToLight"), 1, glm::value_ptr(list.toLight));
    glUniform1f(Uniform(meshProgram, "uAmbient"), list.ambient);
    glUniform1i(Uniform(meshProgram, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    for (const MeshItem& m : list.meshes) {
        const MeshBuffers& b = Buffers(m.shape, m.digit);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        glBindTexture(GL_TEXTURE_2D, m.texture.empty() ? whiteTexture : PictureTexture(m.texture, true));
        glUniform1f(tiling, m.tiling);
        const glm::mat4 full = list.viewProjection * m.model;
        glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(full));
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m.model));
        glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(m.normalMatrix));
        glUniform4f(color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform4f(emission, m.emission.r, m.emission.g, m.emission.b, m.emission.a);
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    for (GLuint a = 0; a < 3; ++a) glDisableVertexAttribArray(a);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GlesRenderer::DrawWidgets(const DrawList& list, int x, int y) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(uiProgram);
    glUniform2f(Uniform(uiProgram, "uScreen"), static_cast<float>(list.width), static_cast<float>(list.height));
    glUniform1i(Uniform(uiProgram, "uTexture"), 0);
    const GLint alphaOnly = Uniform(uiProgram, "uAlphaOnly");
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(static_cast<GLuint>(a));
    const Platform::Font* font = Platform::Font::Default();

    for (const UIItem& item : list.ui) {
        scratch.clear();
        auto push = [&](glm::vec2 p, glm::vec2 uv, const Platform::Color& c) {
            scratch.insert(scratch.end(), {p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
        };
        GLuint texture = whiteTexture;
        bool glyphs = false;
        switch (item.kind) {
            case UIItem::Kind::Solid: break;
            case UIItem::Kind::Picture: texture = PictureTexture(item.sprite, false); break;
            case UIItem::Kind::Texture: texture = item.texture ? HeldTexture(item.texture) : whiteTexture; break;
            case UIItem::Kind::Glyphs: glyphs = font != nullptr; break;
        }
        if (item.kind == UIItem::Kind::Glyphs) {
            for (size_t q = 0; q < item.codepoints.size() && (q + 1) * 6 <= item.vertices.size(); ++q) {
                const UIVertex2D* v = &item.vertices[q * 6];
                const char32_t cp = item.codepoints[q];
                if (cp == 0 || cp == U' ') continue;
                if (glyphs) {
                    const GlyphAtlas::Glyph& g = atlas->Find(*font, cp, item.pixelSize);
                    if (g.blank) continue;
                    for (int k = 0; k < 6; ++k) push(v[k].position, g.Map(v[k].uv), v[k].color);
                } else {
                    // Without a font each glyph shows as the outline of its box.
                    const glm::vec2 lo = v[4].position, hi = v[1].position;  // bottom left, top right
                    const float t = 1.0f;
                    const Platform::Rect edges[4] = {Platform::Rect::MinMax(lo.x, lo.y, hi.x, lo.y + t),
                                                     Platform::Rect::MinMax(lo.x, hi.y - t, hi.x, hi.y),
                                                     Platform::Rect::MinMax(lo.x, lo.y, lo.x + t, hi.y),
                                                     Platform::Rect::MinMax(hi.x - t, lo.y, hi.x, hi.y)};
                    for (const Platform::Rect& e : edges) {
                        const glm::vec2 a = e.min(), b = e.max();
                        for (glm::vec2 p : {a, glm::vec2(b.x, a.y), b, b, glm::vec2(a.x, b.y), a}) push(p, {0, 0}, v[0].color);
                    }
                }
            }
            if (glyphs) texture = GlyphTexture();
        } else {
            for (const UIVertex2D& v : item.vertices) push(v.position, v.uv, v.color);
        }
        if (scratch.empty()) continue;
        const Platform::Rect& c = item.clip;
        glScissor(x + static_cast<GLint>(std::floor(c.x)), y + static_cast<GLint>(std::floor(c.y)),
                  static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(alphaOnly, glyphs ? 1.0f : 0.0f);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch.size() / 8));
    }
    for (int a = 0; a < 3; ++a) glDisableVertexAttribArray(static_cast<GLuint>(a));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlesRenderer::Draw(const DrawList& list, int x, int y, int framebufferWidth, int framebufferHeight) {
    if (!ready) return;
    // Textures held by widgets that no longer hold them go.
    for (auto it = held.begin(); it != held.end();) {
        if (it->second.texture.use_count() == 1) {
            glDeleteTextures(1, &it->second.name);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(x, y, list.width, list.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, list.width, list.height);
    const Platform::Color& bg = list.clearColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (list.has3D) DrawMeshes(list);
    DrawWidgets(list, x, y);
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
