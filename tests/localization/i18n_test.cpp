// The string tables: which table the device language picks, how a table file reads, and how labels
// fill from it.
#include "localization/i18n.h"

#include <gtest/gtest.h>

#include "localization/get_i18n.h"
#include "platform/device_language.h"
#include "platform/resources.h"
#include "platform/temp_dir.h"
#include "platform/text.h"
#include "support/ui_world.h"

namespace {

using Platform::DeviceLanguage;

class I18NTest : public TestSupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        std::filesystem::create_directories(dir / "Localization");
        Platform::Resources::SetRoot(dir.path.string());
    }
    void WriteTable(const std::string& name, const std::string& text) {
        WriteFile(dir / ("Localization/" + name + ".txt"), text);
    }

    TempDir dir;
};

TEST_F(I18NTest, ChineseAndSimplifiedChineseReadTheChineseTableEveryOtherLanguageTheEnglishOne) {
    WriteTable("ChineseSimplified", "who=中文");
    WriteTable("English", "who=English");
    const std::pair<const char*, const char*> cases[] = {
        {"Chinese", "ChineseSimplified"},   {"ChineseSimplified", "ChineseSimplified"},
        {"zh_CN", "ChineseSimplified"},     {"ChineseTraditional", "English"},
        {"zh_TW", "English"},               {"English", "English"},
        {"French", "English"},              {"Unknown", "English"},
    };
    for (const auto& [device, table] : cases) {
        SCOPED_TRACE(device);
        I18N::ResetForTests();
        DeviceLanguage::Set(device);
        EXPECT_EQ(I18N::GetInst()->language(), table);
        EXPECT_EQ(I18N::GetInst()->GetValue("who"), std::string(table) == "English" ? "English" : "中文");
    }
}

TEST_F(I18NTest, TableLinesSplitAtLineFeedsAndEachAtItsFirstEqualsSign) {
    WriteTable("English",
               "plain=Text\n"
               " spaced = both sides \n"
               "two=first=second\n"
               "menu.title=Quiz = Run\n"
               "empty=\n"
               "=no key\n"
               "no equals sign\n"
               "\n"
               "dup=first\n"
               "dup=second\n"
               "cr=ends\r\n"
               "break=a\\nb\n"
               "按钮=确定");
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"plain", "Text"},
        {" spaced ", " both sides "},
        {"spaced", std::nullopt},
        {"two", "first=second"},          // a second "=" is part of the text
        {"menu.title", "Quiz = Run"},
        {"empty", ""},
        {"", "no key"},
        {"no equals sign", std::nullopt},  // skipped
        {"dup", "first"},                  // the first occurrence wins
        {"cr", "ends\r"},                  // a carriage return stays part of the text
        {"break", "a\\nb"},                // line breaks are made only when a label is filled
        {"按钮", "确定"},
        {"absent", std::nullopt},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(I18N::GetInst()->GetValue(key), text) << "key \"" << key << '"';
}

TEST_F(I18NTest, MissingOrEmptyTableIsEmptyAndTheTableLoadsOncePerProcess) {
    EXPECT_EQ(I18N::GetInst()->GetValue("a"), std::nullopt);  // no file at all
    I18N::ResetForTests();
    WriteTable("English", "");
    EXPECT_EQ(I18N::GetInst()->GetValue(""), std::nullopt);

    I18N::ResetForTests();
    WriteTable("English", "a=1");
    I18N* table = I18N::GetInst();
    WriteTable("English", "a=2");
    DeviceLanguage::Set("Chinese");
    EXPECT_EQ(I18N::GetInst(), table);
    EXPECT_EQ(I18N::GetInst()->GetValue("a"), "1");
    EXPECT_EQ(I18N::GetInst()->language(), "English");
}

TEST_F(I18NTest, LabelsFillFromTheTableBeforeTheirFirstFrame) {
    WriteTable("English", "title=Level complete\nhint=Swipe\\nthen wait\nsame=From the table");
    auto* canvas = MakeCanvas();
    struct Case {
        const char* key;
        bool open;
        const char* shown;
    };
    const Case cases[] = {
        {"title", true, "Level complete"},
        {"hint", true, "Swipe\nthen wait"},
        {"absent", true, "scene text"},  // not in the table: the scene's text stays
        {"same", false, "scene text"},   // not localized at all
    };
    std::vector<Platform::Text*> labels;
    for (const auto& c : cases) {
        auto* o = MakeWidget(c.key, canvas, {400, 100});
        auto* label = o->AddComponent<Platform::Text>();
        label->SetText("scene text");
        auto* localized = o->AddComponent<GetI18N>();
        localized->key = c.key;
        localized->isOpenLocalize = c.open;
        labels.push_back(label);
    }
    // A localized object without a label is a wiring fault, not a crash.
    MakeWidget("bare", canvas, {10, 10})->AddComponent<GetI18N>()->key = "title";

    EXPECT_EQ(labels[0]->text(), "scene text");
    Tick();
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text(), cases[i].shown) << cases[i].key;
    const auto logs = Platform::Log::TakeCaptured();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, Platform::LogLevel::Error);
}

}  // namespace
