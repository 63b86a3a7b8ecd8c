#include "render/draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/raw_image.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/ui_raycast.h"
#include "render/clip_effect.h"
#include "render/figure_pose.h"
#include "render/picture_sizes.h"

namespace Render {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Rect;
using Platform::Transform;
using Platform::UIRaycast;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool Shown(const GameObject* o) { return o->activeInHierarchy() && !o->isDestroyRequested(); }

template <class T>
T* Live(const GameObject* o) {
    T* c = o->GetComponent<T>();
    return c && !c->isDestroyed() ? c : nullptr;
}

// Walks the solids with each object's world matrix built on its parent's, so that a figure's pose
// (the nearest animator above) can turn its joints on the way down.
void WalkSolids(Transform* t, const glm::mat4& parentWorld, const FigurePose* pose, double time, std::vector<MeshItem>& out) {
    GameObject* o = t->gameObject();
    if (!Shown(o) || Live<Platform::Canvas>(o)) return;  // a canvas and all below it are widgets
    FigurePose own;
    glm::vec3 offset(0.0f);
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    if (const auto* animator = Live<Platform::Animator>(o); animator && !animator->controller.empty()) {
        own = FigurePose::Of(*animator, time);
        pose = &own;
        offset = own.rootOffset;
        turn = own.rootTurn;
    } else if (pose) {
        turn = pose->JointTurn(o->name);
    }
    const glm::mat4 world = parentWorld * glm::translate(glm::mat4(1.0f), t->localPosition + offset) *
                            glm::mat4_cast(t->localRotation * turn) * glm::scale(glm::mat4(1.0f), t->localScale);
    if (const auto* r = Live<Platform::MeshRenderer>(o); r && r->enabled) {
        const Platform::MaterialLook look = r->material().Look(r->look);
        MeshItem item;
        item.shape = r->shape;
        item.digit = r->digit;
        item.model = world;
        item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        item.color = look.color;
        item.emission = r->material().emissionColor;
        item.texture = look.texture;
        item.tiling = look.tiling;
        item.path = t->Path();
        out.push_back(std::move(item));
    }
    for (Transform* child : t->Children()) WalkSolids(child, world, pose, time, out);
}

// The effects of the animation clips playing on the widget and on the objects above it, outermost
// last, each about its own object's centre.
struct PlacedEffect {
    ClipEffect effect;
    glm::vec2 centre{0.0f};
    float height = 0.0f;
};

void ApplyEffects(const std::vector<PlacedEffect>& effects, UIItem& item) {
    for (const PlacedEffect& p : effects) {
        const glm::vec2 move(0.0f, p.effect.rise * p.height);
        for (UIVertex2D& v : item.vertices) {
            v.position = p.centre + (v.position - p.centre) * p.effect.scale + move;
            v.color.a *= p.effect.alpha;
        }
    }
}

Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A button's look on its own object's picture.
float ButtonTint(const GameObject* o, const FrameState& frame) {
    const auto* button = Live<Platform::Button>(o);
    if (!button) return 1.0f;
    if (!button->interactable) return DrawListBuilder::kDisabledTint;
    if (frame.pressed == o) return DrawListBuilder::kPressedTint;
    return 1.0f;
}

// Two triangles over a screen rectangle; uv (0, 0) at the top left of the part shown.
void AddQuad(UIItem& item, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, Color color) {
    const UIVertex2D bl{{r.xMin(), r.yMin()}, {uvMin.x, uvMax.y}, color};
    const UIVertex2D br{{r.xMax(), r.yMin()}, {uvMax.x, uvMax.y}, color};
    const UIVertex2D tr{{r.xMax(), r.yMax()}, {uvMax.x, uvMin.y}, color};
    const UIVertex2D tl{{r.xMin(), r.yMax()}, {uvMin.x, uvMin.y}, color};
    item.vertices.insert(item.vertices.end(), {tl, tr, br, br, bl, tl});
}

// A sprite's size in pixels as read ahead of the build (0 x 0 when it was not read or cannot be).
glm::vec2 SpriteSize(const std::string& path, const FrameState& frame) {
    const glm::vec2* size = frame.pictures ? frame.pictures->Find(path) : nullptr;
    return size ? *size : glm::vec2(0.0f);
}

// Nine quads: the corners keep the border's size (sprite pixels as canvas units), the edges stretch
// one way, the middle both; a rectangle smaller than its borders shrinks them in proportion.
void AddSliced(UIItem& item, const Platform::Image& image, const UIRaycast::Entry& e, const Rect& r, Color color,
               const FrameState& frame) {
    const glm::vec2 scale = Platform::RectTransform::FrameOf(e.transform).ScreenScale();
    float l = image.border.x * scale.x, b = image.border.y * scale.y, rt = image.border.z * scale.x, t = image.border.w * scale.y;
    if (l + rt > r.width && l + rt > 0.0f) {
        const float f = r.width / (l + rt);
        l *= f;
        rt *= f;
    }
    if (b + t > r.height && b + t > 0.0f) {
        const float f = r.height / (b + t);
        b *= f;
        t *= f;
    }
    const glm::vec2 size = image.sprite.empty() ? glm::vec2(0.0f) : SpriteSize(image.sprite, frame);
    const float u1 = size.x > 0 ? image.border.x / size.x : 0.0f, u2 = size.x > 0 ? 1.0f - image.border.z / size.x : 1.0f;
    const float v1 = size.y > 0 ? image.border.w / size.y : 0.0f, v2 = size.y > 0 ? 1.0f - image.border.y / size.y : 1.0f;
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - t, r.yMin() + b, r.yMin()};  // top down, as v runs
    const float us[4] = {0.0f, u1, u2, 1.0f};
    const float vs[4] = {0.0f, v1, v2, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            AddQuad(item, Rect::MinMax(xs[col], ys[row + 1], xs[col + 1], ys[row]), {us[col], vs[row]},
                    {us[col + 1], vs[row + 1]}, color);
        }
}

void AddImage(const Platform::Image& image, const UIRaycast::Entry& e, const FrameState& frame, std::vector<UIItem>& out) {
    UIItem item;
    item.kind = image.sprite.empty() ? UIItem::Kind::Solid : UIItem::Kind::Picture;
    item.sprite = image.sprite;
    item.clip = e.clip;
    item.path = e.transform->Path();
    Rect r = e.screenRect;
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    if (image.type == Platform::Image::Type::Filled) {
        const float f = image.fillAmount();
        if (f <= 0.0f) return;
        const bool far = image.fillOrigin == 1;
        if (image.fillMethod == Platform::Image::FillMethod::Horizontal) {
            const float w = r.width * f;
            if (far) {
                r = Rect(r.xMax() - w, r.y, w, r.height);
                uvMin.x = 1.0f - f;
            } else {
                r.width = w;
                uvMax.x = f;
            }
        } else {
            const float h = r.height * f;
            if (far) {
                r = Rect(r.x, r.yMax() - h, r.width, h);
                uvMax.y = f;  // the top part of the picture
            } else {
                r.height = h;
                uvMin.y = 1.0f - f;  // the bottom part
            }
        }
    }
    const Color color = Scaled(image.color, ButtonTint(e.transform->gameObject(), frame));
    // A filled picture with a border slices the part it shows, so a bar's rounded ends stay round.
    const bool border = image.border.x > 0 || image.border.y > 0 || image.border.z > 0 || image.border.w > 0;
    if (image.type == Platform::Image::Type::Sliced) AddSliced(item, image, e, e.screenRect, color, frame);
    else if (image.type == Platform::Image::Type::Filled && border) AddSliced(item, image, e, r, color, frame);
    else AddQuad(item, r, uvMin, uvMax, color);
    out.push_back(std::move(item));
}

void AddRawImage(const Platform::RawImage& raw, const UIRaycast::Entry& e, const FrameState& frame, std::vector<UIItem>& out) {
    UIItem item;
    item.kind = raw.texture ? UIItem::Kind::Texture : UIItem::Kind::Solid;
    item.texture = raw.texture;
    item.clip = e.clip;
    item.path = e.transform->Path();
    const Rect& uv = raw.uvRect;  // y up over the texture, as the widget gives it
    AddQuad(item, e.screenRect, {uv.xMin(), 1.0f - uv.yMax()}, {uv.xMax(), 1.0f - uv.yMin()},
            Scaled(raw.color, ButtonTint(e.transform->gameObject(), frame)));
    out.push_back(std::move(item));
}

void AddText(Platform::Text& text, const UIRaycast::Entry& e, std::vector<UIItem>& out) {
    const std::u16string& units = text.text16();
    const std::vector<Platform::UIVertex>& stream = text.vertices();
    if (units.empty() || stream.size() < units.size() * 6) return;
    const Platform::UIFrame frame = Platform::RectTransform::FrameOf(e.transform);
    UIItem item;
    item.kind = UIItem::Kind::Glyphs;
    item.clip = e.clip;
    item.path = e.transform->Path();
    item.pixelSize = DrawListBuilder::GlyphPixelSize(static_cast<float>(text.fontSize()) * frame.ScreenScale().y);
    item.vertices.reserve(units.size() * 6);
    item.codepoints.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            cp = 0x10000 + ((static_cast<char32_t>(units[i]) - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00);
        else if (IsLowSurrogate(units[i]) || cp == u'\n' || cp == u'\r')
            cp = 0;
        item.codepoints.push_back(cp);
        // Corners 0 to 3 (top left, top right, bottom right, bottom left) are vertices 0, 1, 2 and 4.
        const Platform::UIVertex* q = &stream[i * 6];
        const Platform::UIVertex* corners[4] = {&q[0], &q[1], &q[2], &q[4]};
        UIVertex2D v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {frame.ToScreen(glm::vec2(corners[k]->position)), corners[k]->uv, corners[k]->color};
        item.vertices.insert(item.vertices.end(), {v[0], v[1], v[2], v[2], v[3], v[0]});
    }
    out.push_back(std::move(item));
}

}  // namespace

float DrawListBuilder::GlyphPixelSize(float pixels) {
    static constexpr float kSteps[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
    for (float s : kSteps)
        if (pixels <= s) return s;
    return kSteps[std::size(kSteps) - 1];
}

DrawList DrawListBuilder::Build(const FrameState& frame) {
    DrawList out;
    Build(out, frame);
    return out;
}

void DrawListBuilder::Build(DrawList& out, const FrameState& frame) {
    out.width = Platform::Screen::width;
    out.height = Platform::Screen::height;
    out.meshes.clear();
    out.ui.clear();
    out.has3D = false;
    out.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    out.toLight = glm::normalize(glm::vec3(0.0f, 0.8f, -0.6f));
    out.ambient = 0.5f;

    if (Platform::Camera* camera = Platform::Camera::main()) {
        out.has3D = true;
        out.clearColor = camera->backgroundColor;
        out.viewProjection = camera->ViewProjection();
        for (GameObject* root : Platform::Engine::Roots())
            WalkSolids(root->transform(), glm::mat4(1.0f), nullptr, frame.time, out.meshes);
    }

    // Parents come before their children in the draw order: each object's rectangle is known by the
    // time a child asks for the centre of an animation above it.
    const std::vector<UIRaycast::Entry> entries = UIRaycast::DrawOrder();
    std::unordered_map<const Transform*, Rect> rects;
    rects.reserve(entries.size());
    std::vector<PlacedEffect> effects;
    for (const UIRaycast::Entry& e : entries) {
        rects[e.transform] = e.screenRect;
        if (e.clip.width <= 0.0f || e.clip.height <= 0.0f) continue;
        effects.clear();
        for (const Transform* t = e.transform; t; t = t->parent()) {
            const auto* animation = Live<Platform::Animation>(t->gameObject());
            if (!animation || !animation->isPlaying()) continue;
            const auto at = rects.find(t);
            if (at == rects.end()) continue;
            effects.push_back({ClipEffect::Of(animation->clip, animation->normalizedTime()), at->second.center(),
                               at->second.height});
        }
        GameObject* o = e.transform->gameObject();
        const size_t first = out.ui.size();
        for (const auto& c : o->Components()) {
            if (c->isDestroyed()) continue;
            if (auto* image = dynamic_cast<Platform::Image*>(c.get())) AddImage(*image, e, frame, out.ui);
            else if (auto* raw = dynamic_cast<Platform::RawImage*>(c.get())) AddRawImage(*raw, e, frame, out.ui);
            else if (auto* text = dynamic_cast<Platform::Text*>(c.get())) AddText(*text, e, out.ui);
        }
        if (!effects.empty())
            for (size_t i = first; i < out.ui.size(); ++i) ApplyEffects(effects, out.ui[i]);
    }
}

}  // namespace Render
