// Content files as the game and its checker read them: the JSON record reader fills the level, world
// or topic list from any text without throwing, and `quizrun lint`'s reading of the same text reports
// instead of failing. The input's first byte picks the file (0 the level list, 1 the world list, 2 the
// topic file "fuzz" that the levels name); the other two are small good files, so that the checker goes
// on past them into the fuzzed one.
// Persistent: one assets folder in memory and a short guide, read once; each input writes only its own
// file (and puts back the good one that the input before wrote over).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/data_manager.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "tools/content_checker.h"
#include "tools/content_guide.h"
#include "fuzz_folder.h"

namespace {

constexpr const char* kLevels =
    R"({"levelDataList": [{"id": 0, "time": 5, "topicData": "fuzz", "price": 0}, {"id": 1, "time": 2, "topicData": "fuzz", "price": 1}]})";
constexpr const char* kWorlds =
    R"({"worldDataList": [{"id": 0, "conditionSilver": 0, "conditionGold": 0, "name": "A"}, {"id": 1, "conditionSilver": 9, "conditionGold": 1, "name": "B"}]})";
constexpr const char* kTopics =
    R"({"topicDataList": [{"id": 1, "englishTopic": "Take the red door.", "topic": "走红色的门。", "result": "1", "color": "01234", "noDoors": "[]", "bindNext": 0, "rule": "colour:red"}]})";

constexpr const char* kNames[] = {"LevelData", "WorldData", "fuzz"};
constexpr const char* kGood[] = {kLevels, kWorlds, kTopics};

struct Folder {
    FuzzSupport::FuzzFolder folder{"content", "Datas"};
    Tools::ContentGuide guide;
    Tools::CheckOptions options;
    mutable int fuzzed = -1;  // the file the last input wrote over, or -1 when all three are good
    Folder() {
        const std::string text = FuzzSupport::ShortGuide(QUIZRUN_CONTENT_GUIDE);
        std::vector<Tools::ContentProblem> problems;  // the cut guide's own, not the content's
        guide = Tools::ContentGuide::FromText(text, "guide.md", problems);
        if (!guide.available) {
            std::fprintf(stderr, "content record: the short guide does not read\n");
            std::abort();
        }
        options.readGuide = &guide;
        options.labelKeys = std::vector<Tools::LabelKey>{};
        for (int file = 0; file < 3; ++file) Write(file, kGood[file]);
    }
    void Write(int file, const std::string& text) const {
        FuzzSupport::WriteFile(folder.path / "Datas" / (std::string(kNames[file]) + ".json"), text.data(), text.size());
    }
    // Only the fuzzed file is written for an input; the one the last input took is put back first.
    void Fuzz(int file, const std::string& text) const {
        if (fuzzed >= 0 && fuzzed != file) Write(fuzzed, kGood[fuzzed]);
        Write(file, text);
        fuzzed = file;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folder content;
    if (size == 0) return 0;
    Platform::Log::SetEcho(false);
    const int file = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    content.Fuzz(file, text);
    if (file == 0) Platform::JsonReader::FromJson<DataManager::LevelDataList>(text, "Datas/LevelData");
    if (file == 1) Platform::JsonReader::FromJson<DataManager::WorldDataList>(text, "Datas/WorldData");
    if (file == 2) Platform::JsonReader::FromJson<DataManager::TopicDataList>(text, "Datas/fuzz");
    Tools::ContentChecker::Check(content.folder.path.string(), content.options);
    Platform::Log::ResetForTests();
    return 0;
}
