#include "localization/get_i18n.h"

#include "localization/i18n.h"
#include "localization/string_table.h"
#include "platform/game_object.h"
#include "platform/log.h"

// A panel shown in the middle of a frame is drawn that frame but starts only in the next one: filling
// its labels at their first activation already keeps the fallback text from flashing up for a frame. A
// label added while the game runs is activated before its key is set; its start fills it then.
void GetI18N::OnEnable() {
    if (!key.empty()) Fill();
}

void GetI18N::Start() { Fill(); }

void GetI18N::Fill() {
    if (filled) return;
    filled = true;
    if (isOpenLocalize) SetText(I18N::GetInst()->GetValue(key));
}

void GetI18N::SetText(const std::optional<std::string>& text) {
    _textComponent = GetComponent<Platform::Text>();
    if (!text) return;  // not in the table: the scene's own text stays
    if (_textComponent == nullptr) {
        Platform::Log::Error("GetI18N: no text label on " + gameObject()->name + " for key " + key);
        return;
    }
    _textComponent->SetText(StringTable::Shown(*text));
}
