#include "localization/i18n.h"

#include <string_view>
#include <vector>

#include "platform/device_language.h"
#include "platform/resources.h"
#include "platform/process_state.h"

namespace {

// Splits at every `separator`; n separators give n + 1 pieces, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

I18N::I18N() {
    _language = GetUserLanguage();
    const auto text = Platform::Resources::LoadText("Localization/" + _language);
    if (!text || text->empty()) return;
    for (std::string_view line : Split(*text, '\n')) {
        const auto pieces = Split(line, '=');
        // A line without "=" has no text to give; it is skipped (the checker reports it).
        if (pieces.size() < 2) continue;
        // Anything after a second "=" is dropped. A repeated key keeps its first text.
        _dictionary.emplace(std::string(pieces[0]), std::string(pieces[1]));
    }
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
