#include "localization/i18n.h"

// Stub: the implementation lands with the string tables.
I18N::I18N() = default;
I18N* I18N::GetInst() {
    if (_inst == nullptr) _inst = new I18N();
    return _inst;
}
std::optional<std::string> I18N::GetValue(const std::string&) const { return std::nullopt; }
std::string I18N::GetUserLanguage() { return "English"; }
void I18N::ResetForTests() {
    delete _inst;
    _inst = nullptr;
}
