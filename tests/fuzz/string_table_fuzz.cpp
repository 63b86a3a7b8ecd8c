// String tables as the game and its checker read them: any bytes as the English and the Chinese
// table. The game's table loads them and answers look-ups; `quizrun lint` reports what is wrong with
// them instead of failing, and its report prints.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "localization/i18n.h"
#include "platform/device_language.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tools/content_checker.h"
#include "fuzz_folder.h"

namespace {

std::filesystem::path Root() {
    static const FuzzSupport::FuzzFolder folder("tables", "Localization");
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto root = Root();
    for (const char* table : {"English", "ChineseSimplified"})
        std::ofstream(root / "Localization" / (std::string(table) + ".txt"), std::ios::binary | std::ios::trunc) << text;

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
    Tools::CheckOptions options;
    options.guide = QUIZRUN_CONTENT_GUIDE;
    options.labelKeys = std::vector<Tools::LabelKey>{};
    for (const auto& problem : Tools::ContentChecker::Check(root.string(), options))
        report << Tools::ContentChecker::Format(problem) << '\n';
    Platform::Log::ResetForTests();
    return 0;
}
