// The automation driver's line handling: every input is a run of command lines played on a headless game
// (the real scenes, a small copy of the content, an in-memory store). Each line must get one answer that
// is a JSON object with a boolean "ok", whatever the line holds.
// Persistent: the game is booted once and kept between inputs; after an input only what it changed is
// put back: nothing after lines that only read (state, find, a line that is not JSON...) or only let
// the map run on by itself (the map at rest stays the map at rest), the store after a change of
// preferences alone, and a fresh game after anything that acted on the game or left the map (a boot
// costs as much as hundreds of lines that only read). QUIZRUN_FUZZ_FRESH=1 boots a fresh game for every
// input (to replay a finding on its own).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "platform/json.h"

#include "app/automation/driver.h"
#include "app/startup/game_setup.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "scenes/scenes.h"
#include "support/game_reset.h"
#include "fuzz_folder.h"

namespace {

// A frame of the game costs tens of microseconds here and most of an input's time, so an input gets
// few of them, and long ones (a quarter of a second, as a phone that stalls) so that those few reach a
// level's panels: a wrong door and its revive offer, a topic's time running out, the wait panel. (The
// corpus's journeys count their frames in these.)
constexpr int64_t kFramesPerCommand = 12;
constexpr int64_t kFramesPerInput = 48;
constexpr double kFrameSeconds = 0.25;
constexpr size_t kLinesPerInput = 32;

// The shipped content cut to its first two worlds and their levels, copied into memory: the menu builds
// a card per world, and a smaller map boots and draws in a fraction of the time, on the same code. Each
// level keeps its first three topics: a level reads its topic file twice as it loads, and three topics
// still lead to each panel (a level is also won sooner).
const FuzzSupport::FuzzFolder& Assets() {
    static const FuzzSupport::FuzzFolder folder("driver-assets");
    static const bool made = [] {
        namespace fs = std::filesystem;
        fs::copy(QUIZRUN_SOURCE_ASSETS, folder.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        auto cut = [](const fs::path& file, const char* list, size_t keep) {
            std::ifstream in(file, std::ios::binary);
            Platform::Json doc = Platform::Json::parse(in, nullptr, false, true);
            if (doc.is_discarded() || !doc.contains(list) || !doc[list].is_array()) return;
            if (doc[list].size() > keep) doc[list].erase(doc[list].begin() + static_cast<long>(keep), doc[list].end());
            std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump();
        };
        cut(folder.path / "Datas" / "LevelData.json", "levelDataList", 7);
        cut(folder.path / "Datas" / "WorldData.json", "worldDataList", 2);
        std::ifstream levels(folder.path / "Datas" / "LevelData.json", std::ios::binary);
        const Platform::Json list = Platform::Json::parse(levels, nullptr, false, true);
        if (list.is_object() && list.contains("levelDataList") && list["levelDataList"].is_array())
            for (const auto& level : list["levelDataList"])
                if (level.is_object() && level.contains("topicData") && level["topicData"].is_string())
                    cut(folder.path / "Datas" / (level["topicData"].get<std::string>() + ".json"), "topicDataList", 3);
        return true;
    }();
    (void)made;
    return folder;
}

bool booted = false;

void FreshGame() {
    if (booted) Platform::Engine::Shutdown();
    TestSupport::FreshProcess();
    Platform::Resources::SetRoot(Assets().path.string());
    Platform::Services::AdSimulation::latency = 0.05;
    Platform::Services::AdSimulation::length = 0.2;
    Scenes::RegisterAll();
    Platform::Engine::Boot("MainMenu");
    booted = true;
}

// Commands that only read the game (or drain what it recorded for the driver).
const std::set<std::string, std::less<>> kReading = {"state", "scene", "find", "expect", "events", "logs", "sounds",
                                                     "project", "screenshot"};
// Commands that only let time pass.
const std::set<std::string, std::less<>> kWaiting = {"tick", "wait"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    App::GameSetup::ConnectLayers();  // the pause behind full-screen advertisements, as the game has it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool fresh = std::getenv("QUIZRUN_FUZZ_FRESH") != nullptr;  // a fresh game for every input
    static const bool echo = std::getenv("QUIZRUN_FUZZ_ECHO") != nullptr;    // to see the answers of a replay
    if (!booted || fresh) FreshGame();
    App::Driver driver(kFrameSeconds);
    const int64_t firstFrame = Platform::Time::frameCount;
    bool acted = false, prefs = false;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0, lines = 0;
    while (start < input.size() && lines++ < kLinesPerInput && !driver.quitRequested()) {
        const int64_t framesLeft = kFramesPerInput - (Platform::Time::frameCount - firstFrame);
        if (framesLeft <= 0) break;
        driver.frameLimit = std::min(kFramesPerCommand, framesLeft);
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string line(input.substr(start, end - start));
        const std::string answer = driver.HandleLine(line);
        const auto doc = Platform::Json::parse(answer, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("ok") || !doc["ok"].is_boolean()) {
            std::fprintf(stderr, "driver answered with no ok flag: %s\n", answer.substr(0, 500).c_str());
            std::abort();
        }
        if (echo) std::fprintf(stderr, "%s\n", answer.substr(0, 300).c_str());
        if (doc["ok"].get<bool>()) {
            const auto command = Platform::Json::parse(line, nullptr, false);
            const std::string cmd = command.is_object() && command.contains("cmd") && command["cmd"].is_string()
                                        ? command["cmd"].get<std::string>()
                                        : std::string();
            if (cmd == "prefs") prefs = true;
            else if (!kReading.count(cmd) && !kWaiting.count(cmd)) acted = true;
        }
        start = end + 1;
    }
    // (A wait that ends a line with ok:false still ran its frames: only the scene tells where they led.)
    if (acted || driver.quitRequested() || Platform::SceneManager::ActiveSceneName() != "MainMenu" ||
        Platform::Services::AdSimulation::Showing()) {
        FreshGame();
    } else if (prefs) {
        driver.HandleLine(R"({"cmd":"prefs","clear":true})");
    }
    // What the game recorded for the driver goes with the input: the next one's answers hold only its own
    // records, and an input that leaves more blocks than it found has libFuzzer run it again and search
    // the heap for leaks.
    Platform::Log::TakeCaptured();
    Platform::Services::FirebaseAnalytics::TakeEvents();
    Platform::AudioSource::TakeRecord();
    Platform::AudioSource::TakeRecord(Platform::AudioKind::Music);
    return 0;
}
