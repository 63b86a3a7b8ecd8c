#include "scenes/scene_kit.h"

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rect_transform.h"

namespace Scenes::Kit {

using Platform::GameObject;

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Platform::RectTransform>();
    o->AddComponent<Platform::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

GameObject* Widget(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<Platform::RectTransform>()->SetPinned(anchor, size, position);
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
    // Captions never catch the pointer: the button under them takes the click.
    label->raycastTarget = false;
    return label;
}

Platform::Button* ButtonWidget(const std::string& name, GameObject* parent, const std::string& caption, glm::vec2 size,
                               glm::vec2 position, Platform::Color color) {
    GameObject* o = Widget(name, parent, size, position);
    Picture(o, color);
    auto* button = o->AddComponent<Platform::Button>();
    Label(Stretched("Text", o), caption, static_cast<int>(size.y * 0.4f));
    return button;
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
