#pragma once
// The device's language as the game's tables name it: Chinese, ChineseSimplified, ChineseTraditional,
// English, other language names (French, ...), or Unknown when nothing is set.
#include <string>

namespace Platform {

class DeviceLanguage {
public:
    static std::string Get();
    // `--lang`: a language name ("English") or a locale ("zh_CN"); empty clears it.
    static void Set(const std::string& nameOrLocale);

    // Maps a locale such as "zh_CN.UTF-8", "zh-Hant", "en_US" or "C" to a language name.
    static std::string FromLocale(const std::string& locale);
    // Reads LC_ALL, then LC_MESSAGES, then LANG.
    static std::string FromEnvironment();

    static void ResetForTests();
};

}  // namespace Platform
