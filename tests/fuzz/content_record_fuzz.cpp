// Content files as the game and its checker read them: the JSON record reader fills the level, world
// or topic list from any text without throwing, and `quizrun lint`'s reading of the same text reports
// instead of failing. The input's first byte picks the file (0 the level list, 1 the world list, 2 the
// topic file "fuzz" that the levels name); the other two are small good files, so that the checker goes
// on past them into the fuzzed one.
// Persistent: one assets folder in memory and a short guide, made once; each input rewrites its file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/data_manager.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "tools/content_checker.h"
#include "fuzz_folder.h"

namespace {

constexpr const char* kLevels =
    R"({"levelDataList": [{"id": 0, "time": 5, "topicData": "fuzz", "price": 0}, {"id": 1, "time": 2, "topicData": "fuzz", "price": 1}]})";
constexpr const char* kWorlds =
    R"({"worldDataList": [{"id": 0, "conditionSilver": 0, "conditionGold": 0, "name": "A"}, {"id": 1, "conditionSilver": 9, "conditionGold": 1, "name": "B"}]})";
constexpr const char* kTopics =
    R"({"topicDataList": [{"id": 1, "englishTopic": "Take the red door.", "topic": "走红色的门。", "result": "1", "color": "01234", "noDoors": "[]", "bindNext": 0, "rule": "colour:red"}]})";

struct Folder {
    FuzzSupport::FuzzFolder folder{"content", "Datas"};
    Tools::CheckOptions options;
    Folder() {
        const std::string guide = FuzzSupport::ShortGuide(QUIZRUN_CONTENT_GUIDE);
        FuzzSupport::WriteFile(folder.path / "guide.md", guide.data(), guide.size());
        options.guide = (folder.path / "guide.md").string();
        options.labelKeys = std::vector<Tools::LabelKey>{};
    }
    void Write(const char* name, const std::string& text) const {
        FuzzSupport::WriteFile(folder.path / "Datas" / (std::string(name) + ".json"), text.data(), text.size());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folder content;
    if (size == 0) return 0;
    Platform::Log::SetEcho(false);
    const int file = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    content.Write("LevelData", file == 0 ? text : kLevels);
    content.Write("WorldData", file == 1 ? text : kWorlds);
    content.Write("fuzz", file == 2 ? text : kTopics);
    if (file == 0) Platform::JsonReader::FromJson<DataManager::LevelDataList>(text, "Datas/LevelData");
    if (file == 1) Platform::JsonReader::FromJson<DataManager::WorldDataList>(text, "Datas/WorldData");
    if (file == 2) Platform::JsonReader::FromJson<DataManager::TopicDataList>(text, "Datas/fuzz");
    Tools::ContentChecker::Check(content.folder.path.string(), content.options);
    Platform::Log::ResetForTests();
    return 0;
}
