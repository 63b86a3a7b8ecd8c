#include "scenes/scene_kit.h"

#include <algorithm>

#include "localization/get_i18n.h"
#include "menu/text_spacing.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "scenes/animation_callback.h"
#include "scenes/ink.h"
#include "scenes/palette.h"
#include "scenes/sprites.h"

namespace Scenes::Kit {

using Platform::GameObject;

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Platform::RectTransform>();
    o->AddComponent<Platform::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

GameObject* Widget(const std::string& name, GameObject* parent, const Placement& at) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<Platform::RectTransform>();
    rect->pivot = at.pivot;
    rect->SetPinned(at.anchor, at.size, at.position);
    return o;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<Platform::RectTransform>()->SetStretched();
    return o;
}

Platform::Image* Picture(GameObject* object, Platform::Color color, const std::string& sprite) {
    auto* image = object->AddComponent<Platform::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

Platform::Image* Sliced(GameObject* object, Platform::Color color, const std::string& sprite, glm::vec4 border) {
    Platform::Image* image = Picture(object, color, sprite);
    image->type = Platform::Image::Type::Sliced;
    image->border = border;
    return image;
}

Platform::Image* Icon(const std::string& name, GameObject* parent, const Placement& at, const std::string& sprite,
                      Platform::Color tint) {
    Platform::Image* icon = Picture(Widget(name, parent, at), tint, sprite);
    icon->raycastTarget = false;
    return icon;
}

Platform::Text* Label(GameObject* object, const std::string& text, int fontSize, Platform::Color color,
                      Platform::TextAnchor alignment) {
    auto* label = object->AddComponent<Platform::Text>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetText(text);
    // Labels never catch the pointer: the button under them takes the click.
    label->raycastTarget = false;
    return label;
}

Platform::Text* Localized(GameObject* object, const std::string& key, const std::string& english, int fontSize,
                          Platform::Color color, Platform::TextAnchor alignment) {
    Platform::Text* label = Label(object, english, fontSize, color, alignment);
    object->AddComponent<GetI18N>()->key = key;
    return label;
}

Platform::Text* Title(GameObject* object, const std::string& key, const std::string& english, int fontSize,
                      float spacing) {
    Platform::Text* label = Localized(object, key, english, fontSize);
    if (spacing != 0.0f) {
        object->AddComponent<TextSpacing>()->Spacing = spacing;
        label->SetVerticesDirty();  // the glyphs were laid out before the effect was there
    }
    return label;
}

namespace {

// The button picture's face lies above its lip: captions and icons centre on the face.
constexpr float kFaceLift = 0.04f;  // of the button's height

}  // namespace

Platform::Button* LocalizedButton(const std::string& name, GameObject* parent, const Placement& at,
                                  Platform::Color color, const std::string& key, const std::string& english,
                                  const std::string& icon) {
    GameObject* o = Widget(name, parent, at);
    Sliced(o, color, Sprites::kButton, Sprites::kButtonBorder);
    auto* button = o->AddComponent<Platform::Button>();
    const float h = at.size.y, lift = h * kFaceLift;
    Placement caption{.size = {at.size.x - h * 0.3f, h}, .position = {0, lift}};
    float font = h * 0.4f;
    if (!icon.empty()) {
        const float side = h * 0.5f;
        Icon("Icon", o, {.size = {side, side}, .position = {h * 0.22f + side / 2, lift}, .anchor = kLeftEdge}, icon);
        // The caption takes the rest of the width, beside the icon, a little smaller.
        const float left = h * 0.22f + side + h * 0.06f;
        caption = {.size = {at.size.x - left - h * 0.12f, h}, .position = {left, lift}, .anchor = kLeftEdge, .pivot = kLeftEdge};
        font = h * 0.36f;
    }
    Localized(Widget("Text", o, caption), key, english, static_cast<int>(font),
              Ink::On(color));
    return button;
}

Platform::Button* IconButton(const std::string& name, GameObject* parent, const Placement& at, Platform::Color color,
                             const std::string& icon) {
    GameObject* o = Widget(name, parent, at);
    // A small button rounds off to a disc: its borders shrink to fit.
    Sliced(o, color, Sprites::kButton, Sprites::kButtonBorder);
    auto* button = o->AddComponent<Platform::Button>();
    const float side = std::min(at.size.x, at.size.y) * 0.62f;
    Icon("Icon", o, {.size = {side, side}, .position = {0, at.size.y * kFaceLift}}, icon);
    return button;
}

void GrowHitArea(GameObject* control, glm::vec2 least) {
    const auto* rect = control->GetComponent<Platform::RectTransform>();
    if (!rect) return;
    const glm::vec2 size = glm::max(rect->sizeDelta, least);
    GameObject* area = Widget("HitArea", control, {.size = size});
    Picture(area, Platform::Color{0.0f, 0.0f, 0.0f, 0.0f});
    // Under the control's own picture and caption: drawn first, it shows nothing over them.
    area->transform()->SetAsFirstSibling();
}

GameObject* Panel(GameObject* canvas, const std::string& name, const PanelFrame& frame, const std::string& titleKey,
                  const std::string& title, bool hidden) {
    GameObject* panel = Stretched(name, canvas);
    Picture(panel, Palette::kShade);
    Sliced(Widget("Card", panel, frame.card), Palette::kCard, Sprites::kPanel, Sprites::kPanelBorder);
    // The title stands on a ribbon across the card's top.
    const float ribbonWidth = std::min(frame.title.size.x, frame.card.size.x - 120.0f);
    Sliced(Widget("Ribbon", panel, {.size = {ribbonWidth, frame.title.size.y * 0.72f}, .position = frame.title.position}),
           Palette::kRibbon, Sprites::kBar, Sprites::kBarBorder)
        ->raycastTarget = false;
    Title(Widget("Title", panel, frame.title), titleKey, title, frame.titleSize, frame.titleSpacing);
    if (hidden) panel->SetActive(false);
    return panel;
}

Platform::Animation* Clip(GameObject* object, const std::string& clip, Platform::Callback<> end) {
    auto* animation = object->AddComponent<Platform::Animation>();
    animation->clip = clip;
    animation->length = 1.0;
    animation->SetEndEvent(std::move(end));
    object->SetActive(false);
    return animation;
}

GameObject* HeartAnimation(GameObject* parent, const std::string& name, const Placement& at) {
    GameObject* animation = Widget(name, parent, at);
    Picture(animation, Palette::kHeartRed, Sprites::kHeart)->raycastTarget = false;
    auto* clip = animation->AddComponent<Platform::Animation>();
    clip->clip = "heart";
    clip->length = 1.0;
    clip->unscaledTime = true;
    clip->SetEndEvent(animation->AddComponent<AnimationCallback>(), &AnimationCallback::AddHearCallback);
    animation->SetActive(false);
    return animation;
}

GameObject* PageDots(GameObject* parent, const std::string& name, int count, const DotRow& row) {
    const float pitch = std::min(row.pitch, row.width / static_cast<float>(std::max(count, 1)));
    const float size = std::min(row.dot, pitch * 0.75f);
    GameObject* dots =
        Widget(name, parent, {.size = {pitch * static_cast<float>(std::max(count, 1)), 60}, .position = row.position});
    auto* group = dots->AddComponent<Platform::ToggleGroup>();
    for (int p = 0; p < count; ++p) {
        const float x = (static_cast<float>(p) - static_cast<float>(count - 1) / 2.0f) * pitch;
        GameObject* dot = Widget("Dot" + std::to_string(p), dots, {.size = {size, size}, .position = {x, 0}});
        Picture(dot, Palette::kDotOff, Sprites::kDot);
        GameObject* lit = Stretched("On", dot);
        Picture(lit, Platform::Color::White(), Sprites::kDot)->raycastTarget = false;
        auto* toggle = dot->AddComponent<Platform::Toggle>();
        toggle->interactable = false;
        toggle->SetGraphic(lit);
        toggle->SetGroup(group);
    }
    return dots;
}

Platform::MeshRenderer* Solid(const std::string& name, GameObject* parent, Platform::PrimitiveShape shape,
                              glm::vec3 position, glm::vec3 scale, Platform::Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->localPosition = position;
    o->transform()->localScale = scale;
    auto* renderer = o->AddComponent<Platform::MeshRenderer>();
    renderer->shape = shape;
    renderer->material().color = color;
    return renderer;
}

}  // namespace Scenes::Kit
