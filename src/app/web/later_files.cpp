#include "app/web/later_files.h"

#include <emscripten.h>

#include <cstddef>

#include "core/data_manager.h"
#include "platform/font.h"
#include "platform/log.h"

namespace App::LaterFiles {
namespace {

// Whether a file the page fetches after the first frame is still on its way: one whose path in the
// game (without its leading "/") starts with `prefix`.
EM_JS(int, quizrun_still_coming, (const char* prefix), {
    if (!Module.quizrunComing) return 0;
    var start = UTF8ToString(prefix);
    for (var path of Module.quizrunComing)
        if (path.lastIndexOf(start, 0) === 0) return 1;
    return 0;
});

// The later pictures: the room's, the door symbols (a symbol without its picture would be a white
// square), the swipe hint, the panels'.
constexpr const char* kLaterPictures = "assets/Texture/";

}  // namespace

void TakeWholeFont() {
    static bool taken = false;
    if (taken || quizrun_still_coming(kWholeFont + 1)) return;
    taken = true;
    if (Platform::Font::LoadDefault(kWholeFont, 0)) Platform::Log::Info("font: the whole font is in use");
}

bool SceneReady(const std::string& scene) {
    TakeWholeFont();
    if (scene != "StartSpace") return true;
    const DataManager* data = DataManager::Instance();
    std::string topics;
    if (data->level >= 0 && static_cast<size_t>(data->level) < data->levelDatas.size())
        topics = "assets/Datas/" + data->levelDatas[static_cast<size_t>(data->level)].topicData + ".";
    const bool coming = quizrun_still_coming(kWholeFont + 1) || quizrun_still_coming(kLaterPictures) ||
                        (!topics.empty() && quizrun_still_coming(topics.c_str()));
    static bool said = false;
    if (coming && !said) Platform::Log::Info("StartSpace waits for its files (level " + std::to_string(data->level) + ")");
    said = coming;
    return !coming;
}

}  // namespace App::LaterFiles
