#pragma once
// The menu's fixed texts: each label carries a GetI18N with its "menu.*" key and holds its English text
// from the start, so a table without the key (or no table at all) still shows a sensible text.
#include <string>

#include <glm/vec2.hpp>

#include "platform/color.h"
#include "platform/text.h"

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace Scenes::MenuText {

// A localized label on `object`.
Platform::Text* Localized(Platform::GameObject* object, const std::string& key, const std::string& english,
                          int fontSize, Platform::Color color = Platform::Color::White(),
                          Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);

// A button whose caption child "Text" is localized.
Platform::Button* LocalizedButton(const std::string& name, Platform::GameObject* parent, const std::string& key,
                                  const std::string& english, glm::vec2 size, glm::vec2 position,
                                  Platform::Color color);

// A title: localized, with a little letter spacing.
Platform::Text* Title(Platform::GameObject* object, const std::string& key, const std::string& english,
                      int fontSize, float spacing);

}  // namespace Scenes::MenuText
