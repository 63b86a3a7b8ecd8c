// The automation driver's line handling: every input is a run of command lines played on a fresh
// headless game (the real scenes and content, an in-memory store). Each line must get one answer that
// is a JSON object with a boolean "ok", whatever the line holds.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/json.h"

#include "app/automation/driver.h"
#include "app/startup/game_setup.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/resources.h"
#include "platform/services/ad_simulation.h"
#include "scenes/scenes.h"
#include "support/game_reset.h"

namespace {

// A few hundred frames per command keep an input well under a second; the commands are the same.
constexpr int64_t kFramesPerCommand = 120;
constexpr size_t kLinesPerInput = 32;

void FreshGame() {
    TestSupport::FreshProcess();
    Platform::Resources::SetRoot(QUIZRUN_SOURCE_ASSETS);
    Platform::Services::AdSimulation::latency = 0.05;
    Platform::Services::AdSimulation::length = 0.2;
    Scenes::RegisterAll();
    Platform::Engine::Boot("MainMenu");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::MainThread::MarkCurrentAsMain();
    App::GameSetup::ConnectLayers();  // the pause behind full-screen advertisements, as the game has it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    static const bool echo = std::getenv("QUIZRUN_FUZZ_ECHO") != nullptr;  // to see the answers of a replay
    App::Driver driver;
    driver.frameLimit = kFramesPerCommand;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0, lines = 0;
    while (start < input.size() && lines++ < kLinesPerInput && !driver.quitRequested()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string answer = driver.HandleLine(std::string(input.substr(start, end - start)));
        const auto doc = Platform::Json::parse(answer, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("ok") || !doc["ok"].is_boolean()) {
            std::fprintf(stderr, "driver answered with no ok flag: %s\n", answer.substr(0, 500).c_str());
            std::abort();
        }
        if (echo) std::fprintf(stderr, "%s\n", answer.substr(0, 300).c_str());
        start = end + 1;
    }
    Platform::Engine::Shutdown();
    return 0;
}
