#pragma once
// The string table of the player's language: Simplified Chinese when the device speaks Chinese or
// Simplified Chinese, English otherwise. Loaded once, from "Localization/<table>", on the first
// request, and fixed for the life of the process. Main thread only.
#include <map>
#include <optional>
#include <string>

class I18N {
public:
    static I18N* GetInst();
    // The text stored for `key`, or nothing when the table lacks it.
    std::optional<std::string> GetValue(const std::string& key) const;

    const std::string& language() const { return _language; }
    // Forgets the table, so that the next request loads it again (tests only).
    static void ResetForTests();

private:
    I18N();
    static std::string GetUserLanguage();

    static inline I18N* _inst = nullptr;
    std::string _language;
    std::map<std::string, std::string> _dictionary;
};
