#pragma once
// Fills the text label on its object from the string table, by key, once, before the label's first
// frame. A key the table lacks leaves the scene's text in place; a backslash-n in a text is a line break.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/text.h"

class GetI18N : public Platform::Component {
public:
    std::string key;
    bool isOpenLocalize = true;

    void OnEnable() override;
    void Start() override;
    void SetText(const std::optional<std::string>& text);

private:
    void Fill();

    Platform::Text* _textComponent = nullptr;
    bool filled = false;
};
