#include "localization/i18n.h"

#include "localization/string_table.h"
#include "platform/device_language.h"
#include "platform/resources.h"
#include "platform/process_state.h"

I18N::I18N() {
    _language = GetUserLanguage();
    const auto text = Platform::Resources::LoadText("Localization/" + _language);
    if (!text) return;
    // A line without "=" gives nothing (the checker reports it); a repeated key keeps its first text.
    _dictionary = StringTable::Texts(*text);
}

I18N* I18N::GetInst() {
    if (_inst == nullptr) _inst = new I18N();
    return _inst;
}

std::optional<std::string> I18N::GetValue(const std::string& key) const {
    const auto it = _dictionary.find(key);
    if (it == _dictionary.end()) return std::nullopt;
    return it->second;
}

std::string I18N::GetUserLanguage() {
    const std::string device = Platform::DeviceLanguage::Get();
    if (device == "Chinese" || device == "ChineseSimplified") return "ChineseSimplified";
    return "English";
}

void I18N::ResetForTests() {
    delete _inst;
    _inst = nullptr;
}

namespace {
const Platform::ProcessState::SignUp kProcessState{"I18N", Platform::ProcessState::Order::Game, &I18N::ResetForTests};
}  // namespace
