#include "platform/device_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>
#include "platform/process_state.h"

namespace Platform {
namespace {

std::string chosen;  // set by --lang; empty: the environment decides

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Language names by their two-letter code, for the languages beyond Chinese and English.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kLanguages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},    {"el", "Greek"},      {"es", "Spanish"},    {"fi", "Finnish"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hu", "Hungarian"},  {"id", "Indonesian"},
    {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"nl", "Dutch"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ru", "Russian"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"vi", "Vietnamese"},
}};

// The names the game knows, as given to --lang.
constexpr std::array<std::string_view, 5> kNames{"Chinese", "ChineseSimplified", "ChineseTraditional", "English",
                                                 "Unknown"};

}  // namespace

std::string DeviceLanguage::FromLocale(const std::string& locale) {
    if (locale.empty()) return "Unknown";
    // Drop the encoding and modifier ("zh_CN.UTF-8@x").
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (base == "C" || base == "POSIX") return "English";
    std::string lower = Lower(base);
    std::replace(lower.begin(), lower.end(), '-', '_');
    const std::string lang = lower.substr(0, lower.find('_'));
    if (lang == "zh") {
        const std::string rest = lower.size() > 2 ? lower.substr(3) : "";
        if (rest.empty() || rest == "cn" || rest == "sg" || rest.rfind("hans", 0) == 0) return "ChineseSimplified";
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0) return "ChineseTraditional";
        return "ChineseSimplified";
    }
    if (lang == "en") return "English";
    for (const auto& [code, name] : kLanguages)
        if (lang == code) return std::string(name);
    return "Unknown";
}

std::string DeviceLanguage::FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return FromLocale(value);
    }
    return "Unknown";
}

void DeviceLanguage::Set(const std::string& nameOrLocale) {
    chosen.clear();
    if (nameOrLocale.empty()) return;
    for (std::string_view name : kNames)
        if (nameOrLocale == name) {
            chosen = nameOrLocale;
            return;
        }
    for (const auto& [code, name] : kLanguages)
        if (nameOrLocale == name) {
            chosen = nameOrLocale;
            return;
        }
    chosen = FromLocale(nameOrLocale);
}

std::string DeviceLanguage::Get() { return chosen.empty() ? FromEnvironment() : chosen; }

void DeviceLanguage::ResetForTests() { chosen.clear(); }

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"DeviceLanguage", Platform::ProcessState::Order::Platform, &Platform::DeviceLanguage::ResetForTests};
}  // namespace
