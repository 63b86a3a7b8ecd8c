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
#include "scenes/palette.h"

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

Platform::Button* LocalizedButton(const std::string& name, GameObject* parent, const Placement& at,
                                  Platform::Color color, const std::string& key, const std::string& english) {
    GameObject* o = Widget(name, parent, at);
    Picture(o, color);
    auto* button = o->AddComponent<Platform::Button>();
    Localized(Stretched("Text", o), key, english, static_cast<int>(at.size.y * 0.4f));
    return button;
}

GameObject* Panel(GameObject* canvas, const std::string& name, const PanelFrame& frame, const std::string& titleKey,
                  const std::string& title, bool hidden) {
    GameObject* panel = Stretched(name, canvas);
    Picture(panel, Palette::kShade);
    Picture(Widget("Card", panel, frame.card), Palette::kCard);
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
    Picture(animation, Palette::kHeartRed, "Texture/heart")->raycastTarget = false;
    auto* clip = animation->AddComponent<Platform::Animation>();
    clip->clip = "heart";
    clip->length = 1.0;
    clip->unscaledTime = true;
    clip->SetEndEvent(animation->AddComponent<AnimationCallback>(), &AnimationCallback::AddHearCallback);
    animation->SetActive(false);
    return animation;
}

GameObject* PageDots(GameObject* parent, const std::string& name, int count, const DotRow& row) {
    GameObject* dots =
        Widget(name, parent, {.size = {row.pitch * static_cast<float>(std::max(count, 1)), 60}, .position = row.position});
    auto* group = dots->AddComponent<Platform::ToggleGroup>();
    for (int p = 0; p < count; ++p) {
        const float x = (static_cast<float>(p) - static_cast<float>(count - 1) / 2.0f) * row.pitch;
        GameObject* dot = Widget("Dot" + std::to_string(p), dots, {.size = {row.dot, row.dot}, .position = {x, 0}});
        Picture(dot, Palette::kDotOff);
        GameObject* lit = Stretched("On", dot);
        Picture(lit, Platform::Color::White())->raycastTarget = false;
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
