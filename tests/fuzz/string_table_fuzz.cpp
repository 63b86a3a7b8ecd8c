// String tables as the game and its checker read them: any bytes as the English or the Chinese table
// (the input's first byte picks which; the other is a small good table). The game's table loads them
// and answers look-ups; `quizrun lint` reports what is wrong with them instead of failing, and its
// report prints.
// Persistent: one assets folder in memory and a short guide, made once; each input rewrites the tables.
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "localization/i18n.h"
#include "platform/device_language.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tools/content_checker.h"
#include "fuzz_folder.h"

namespace {

struct Folder {
    FuzzSupport::FuzzFolder folder{"tables", "Localization"};
    Tools::CheckOptions options;
    Folder() {
        const std::string guide = FuzzSupport::ShortGuide(QUIZRUN_CONTENT_GUIDE);
        FuzzSupport::WriteFile(folder.path / "guide.md", guide.data(), guide.size());
        options.guide = (folder.path / "guide.md").string();
        options.labelKeys = std::vector<Tools::LabelKey>{};
    }
};

}  // namespace

constexpr const char* kGoodTable = "menu.start=Start\nlevel.title=Level\n";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folder tables;
    if (size == 0) return 0;
    Platform::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto& root = tables.folder.path;
    const bool english = data[0] % 2 == 0;
    for (const char* table : {"English", "ChineseSimplified"}) {
        const std::string bytes = (std::string(table) == "English") == english ? text : std::string(kGoodTable);
        FuzzSupport::WriteFile(root / "Localization" / (std::string(table) + ".txt"), bytes.data(), bytes.size());
    }

    Platform::Resources::SetRoot(root.string());
    for (const char* language : {"English", "Chinese"}) {
        Platform::DeviceLanguage::Set(language);
        I18N::ResetForTests();
        I18N* table = I18N::GetInst();
        table->GetValue("menu.start");
        table->GetValue(text.substr(0, text.find('=')));
    }
    I18N::ResetForTests();

    std::ostringstream report;
    for (const auto& problem : Tools::ContentChecker::Check(root.string(), tables.options))
        report << Tools::ContentChecker::Format(problem) << '\n';
    Platform::Log::ResetForTests();
    return 0;
}
