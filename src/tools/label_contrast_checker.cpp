#include "tools/label_contrast_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "scenes/ink.h"

namespace Tools {
namespace {

using Platform::Color;

Color Over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

// The mean colour of a sprite over a part of it (u and v from 0 to 1, v down), alpha-weighted, with the
// share of it that is covered as alpha.
Color SpriteMean(const Platform::Texture& texture, float u0, float v0, float u1, float v1) {
    const int x0 = std::clamp(static_cast<int>(u0 * texture.width), 0, texture.width - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * texture.width)), x0 + 1, texture.width);
    const int y0 = std::clamp(static_cast<int>(v0 * texture.height), 0, texture.height - 1);
    const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * texture.height)), y0 + 1, texture.height);
    double sum[4] = {0, 0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &texture.pixels[(static_cast<size_t>(y) * texture.width + x) * 4];
            const double a = p[3] / 255.0;
            for (int k = 0; k < 3; ++k) sum[k] += p[k] / 255.0 * a;
            sum[3] += a;
        }
    if (sum[3] <= 0) return {0, 0, 0, 0};
    const double n = static_cast<double>(x1 - x0) * (y1 - y0);
    return {static_cast<float>(sum[0] / sum[3]), static_cast<float>(sum[1] / sum[3]), static_cast<float>(sum[2] / sum[3]),
            static_cast<float>(sum[3] / n)};
}

const Platform::Texture* Sprite(const std::string& path) {
    static std::map<std::string, std::optional<Platform::Texture>> cache;
    const std::string key = Platform::Resources::Root() + "\n" + path;
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto loaded = Platform::Resources::LoadTexture(path);
        if (loaded && (loaded->width <= 0 || loaded->height <= 0)) loaded.reset();
        it = cache.emplace(key, std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// A picture this small is a test folder's stand-in for the game's, not a look to judge.
constexpr int kStandInSide = 16;

// What is drawn under a label, and whether a stand-in picture is part of it.
struct Ground {
    Color colour;
    bool standIn = false;
};

// What a picture paints at a point of its rectangle: its tint times its sprite there (a nine-sliced
// picture: its stretched middle, where a caption sits), darker on a button that takes no presses.
Color Paint(const Platform::Image& image, const Platform::Rect& rect, glm::vec2 point, bool& standIn) {
    Color c = image.color;
    if (!image.sprite.empty())
        if (const Platform::Texture* texture = Sprite(image.sprite)) {
            if (texture->width <= kStandInSide && texture->height <= kStandInSide) standIn = true;
            Color s;
            if (image.type == Platform::Image::Type::Sliced || rect.width <= 0 || rect.height <= 0) {
                s = SpriteMean(*texture, 0.25f, 0.25f, 0.75f, 0.75f);
            } else {
                const float u = (point.x - rect.x) / rect.width, v = 1.0f - (point.y - rect.y) / rect.height;
                s = SpriteMean(*texture, u - 0.02f, v - 0.02f, u + 0.02f, v + 0.02f);
            }
            c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
        }
    if (const auto* button = image.gameObject()->GetComponent<Platform::Button>(); button && !button->interactable)
        c = {c.r * LabelContrastChecker::kDisabledShade, c.g * LabelContrastChecker::kDisabledShade,
             c.b * LabelContrastChecker::kDisabledShade, c.a};
    return c;
}

void PaintObject(const Platform::Transform* t, glm::vec2 point, Ground& ground) {
    const Platform::UIFrame frame = Platform::RectTransform::FrameOf(t);
    if (!frame.canvas) return;
    const Platform::Rect rect = frame.CanvasRect();
    if (!rect.Contains(point)) return;
    for (const Platform::Image* image : t->gameObject()->GetComponents<Platform::Image>())
        ground.colour = Over(Paint(*image, rect, point, ground.standIn), ground.colour);
}

// Lays the pictures of a shown subtree over `colour`, in draw order, where they hold `point`.
void PaintSubtree(const Platform::Transform* t, glm::vec2 point, Ground& ground) {
    if (!t->gameObject()->activeSelf()) return;
    PaintObject(t, point, ground);
    for (const Platform::Transform* child : t->Children()) PaintSubtree(child, point, ground);
}

// What is drawn under the label's middle before the label: down the chain of its ancestors, each one's
// pictures, then the earlier siblings of the next one down with everything under them.
Ground Backdrop(const Platform::Transform* label, Color sceneGround) {
    std::vector<const Platform::Transform*> chain;
    for (const Platform::Transform* t = label; t; t = t->parent()) chain.push_back(t);
    const glm::vec2 point = Platform::RectTransform::FrameOf(label).CanvasRect().center();
    Ground ground{sceneGround};
    for (size_t k = chain.size(); k-- > 0;) {
        const Platform::Transform* t = chain[k];
        PaintObject(t, point, ground);
        if (k == 0) break;
        for (const Platform::Transform* sibling : t->Children()) {
            if (sibling == chain[k - 1]) break;
            PaintSubtree(sibling, point, ground);
        }
    }
    return ground;
}

std::string Ratio(float r) {
    char out[16];
    std::snprintf(out, sizeof out, "%.1f:1", std::floor(r * 10.0f) / 10.0f);
    return out;
}

std::string Hex(Color c) {
    char out[8];
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

void InspectObject(const Platform::Transform* t, const std::string& scene, Color ground, std::vector<ContentProblem>& problems) {
    const auto* label = t->gameObject()->GetComponent<Platform::Text>();
    if (label && Platform::RectTransform::FrameOf(t).canvas) {
        const Ground under = Backdrop(t, ground);
        const Color backdrop = under.colour;
        const Color ink = Over(label->color(), backdrop);
        const bool large = label->fontSize() >= LabelContrastChecker::kLargeTextSize;
        const float least = large ? LabelContrastChecker::kLeastLarge : LabelContrastChecker::kLeastBody;
        const float ratio = LabelContrastChecker::Contrast(ink, backdrop);
        if (!under.standIn && ratio + 1e-3f < least)
            problems.push_back({scene, t->Path(),
                                "the label's ink " + Hex(ink) + " on " + Hex(backdrop) + " stands at " + Ratio(ratio) +
                                    ", less than " + Ratio(least) + " for " + (large ? "large" : "body") + " text"});
    }
    for (const Platform::Transform* child : t->Children()) InspectObject(child, scene, ground, problems);
}

}  // namespace

float LabelContrastChecker::Contrast(Color a, Color b) { return Scenes::Ink::ContrastRatio(a, b); }

void LabelContrastChecker::Inspect(const Platform::Transform* root, const std::string& scene, Color ground,
                                   std::vector<ContentProblem>& problems) {
    if (root) InspectObject(root, scene, ground, problems);
}

}  // namespace Tools
