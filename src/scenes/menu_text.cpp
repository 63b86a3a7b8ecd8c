#include "scenes/menu_text.h"

#include "localization/get_i18n.h"
#include "menu/text_spacing.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "scenes/scene_kit.h"

namespace Scenes::MenuText {

Platform::Text* Localized(Platform::GameObject* object, const std::string& key, const std::string& english,
                          int fontSize, Platform::Color color, Platform::TextAnchor alignment) {
    Platform::Text* label = Kit::Label(object, english, fontSize, color, alignment);
    object->AddComponent<GetI18N>()->key = key;
    return label;
}

Platform::Button* LocalizedButton(const std::string& name, Platform::GameObject* parent, const std::string& key,
                                  const std::string& english, glm::vec2 size, glm::vec2 position,
                                  Platform::Color color) {
    Platform::Button* button = Kit::ButtonWidget(name, parent, english, size, position, color);
    Platform::GameObject* caption = button->transform()->Find("Text")->gameObject();
    caption->AddComponent<GetI18N>()->key = key;
    return button;
}

Platform::Text* Title(Platform::GameObject* object, const std::string& key, const std::string& english,
                      int fontSize, float spacing) {
    Platform::Text* label = Localized(object, key, english, fontSize);
    object->AddComponent<TextSpacing>()->Spacing = spacing;
    label->SetVerticesDirty();  // the glyphs were laid out before the effect was there
    return label;
}

}  // namespace Scenes::MenuText
