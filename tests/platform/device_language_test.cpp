#include "platform/device_language.h"

#include <gtest/gtest.h>
#include "support/game_reset.h"

using Platform::DeviceLanguage;

TEST(DeviceLanguage, LocalesMapToTheGamesLanguageNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"}, {"zh-Hans", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},          {"zh_TW", "ChineseTraditional"}, {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"},      {"zh-Hant-TW", "ChineseTraditional"}, {"en_US.UTF-8", "English"},
        {"en", "English"},                    {"C", "English"},                 {"POSIX", "English"},
        {"fr_FR", "French"},                  {"", "Unknown"},                  {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(DeviceLanguage::FromLocale(locale), name) << locale;
}

TEST(DeviceLanguage, OptionTakesANameOrALocale) {
    DeviceLanguage::Set("English");
    EXPECT_EQ(DeviceLanguage::Get(), "English");
    DeviceLanguage::Set("Chinese");
    EXPECT_EQ(DeviceLanguage::Get(), "Chinese");
    DeviceLanguage::Set("zh_CN");
    EXPECT_EQ(DeviceLanguage::Get(), "ChineseSimplified");
    TestSupport::FreshProcess();
}
