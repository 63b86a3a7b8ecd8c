// Content files as the game and its checker read them: the JSON record reader fills the level, world
// and topic lists from any text without throwing, and `quizrun lint`'s reading of the same text (as the
// level list, the world list and a topic file it names) reports instead of failing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/data_manager.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "tools/content_checker.h"
#include "fuzz_folder.h"

namespace {

std::filesystem::path Root() {
    static const FuzzSupport::FuzzFolder folder("content", "Datas");
    return folder.path;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Platform::JsonReader::FromJson<DataManager::LevelDataList>(text, "Datas/LevelData");
    Platform::JsonReader::FromJson<DataManager::WorldDataList>(text, "Datas/WorldData");
    Platform::JsonReader::FromJson<DataManager::TopicDataList>(text, "Datas/fuzz");

    const auto root = Root();
    for (const char* name : {"LevelData", "WorldData", "fuzz"}) Write(root / "Datas" / (std::string(name) + ".json"), text);
    Tools::CheckOptions options;
    options.guide = QUIZRUN_CONTENT_GUIDE;
    options.labelKeys = std::vector<Tools::LabelKey>{};
    Tools::ContentChecker::Check(root.string(), options);
    Platform::Log::ResetForTests();
    return 0;
}
