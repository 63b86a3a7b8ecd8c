#pragma once
// Small helpers the scene builders share: user-interface objects with their layout data, and 3D
// objects drawn as a primitive shape. Every helper creates the object active; the builder hides what
// must start hidden.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/color.h"
#include "platform/mesh_renderer.h"
#include "platform/text.h"

namespace Platform {
class Button;
class GameObject;
class Image;
}  // namespace Platform

namespace Scenes::Kit {

// A root canvas on the 1080 x 1920 reference resolution.
Platform::GameObject* Canvas(const std::string& name, int sortingOrder = 0);

// A user-interface object pinned at `anchor` of its parent, `size` canvas units, its centre `position`
// away from the anchor.
Platform::GameObject* Widget(const std::string& name, Platform::GameObject* parent, glm::vec2 size,
                             glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f});
// A user-interface object that fills its parent.
Platform::GameObject* Stretched(const std::string& name, Platform::GameObject* parent);

// A plain or pictured rectangle.
Platform::Image* Picture(Platform::GameObject* object, Platform::Color color, const std::string& sprite = "");

// A text label on the object.
Platform::Text* Label(Platform::GameObject* object, const std::string& text, int fontSize,
                      Platform::Color color = Platform::Color::White(),
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);

// A button: a coloured rectangle with a centred caption child "Text".
Platform::Button* ButtonWidget(const std::string& name, Platform::GameObject* parent, const std::string& caption,
                               glm::vec2 size, glm::vec2 position, Platform::Color color);

// A 3D object drawn as `shape`, placed and scaled in its parent's space.
Platform::MeshRenderer* Solid(const std::string& name, Platform::GameObject* parent, Platform::PrimitiveShape shape,
                              glm::vec3 position, glm::vec3 scale, Platform::Color color);

}  // namespace Scenes::Kit
