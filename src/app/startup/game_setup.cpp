#include "app/startup/game_setup.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "core/data_manager.h"
#include "platform/data_dir.h"
#include "platform/device_language.h"
#include "platform/engine.h"
#include "platform/font.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "platform/services/firebase_app.h"
#include "platform/time.h"
#include "scenes/dev_tools.h"
#include "scenes/scenes.h"

namespace App {

namespace {

// The native game keeps the player's files in its data folder, one copy of the game per folder.
bool UseDataFolder(const Options& options) {
#ifdef __EMSCRIPTEN__
    // A browser has no data folder: the web front-end always hands its own store.
    return false;
#else
    Platform::DataDir::Set(options.dataDir);
    // One copy of the game per data folder, decided before anything reads or writes the store.
    if (!Platform::DataDir::Get().empty()) {
        std::string error;
        switch (Platform::DataDir::Lock(error)) {
            case Platform::DataDir::LockResult::Taken: break;
            case Platform::DataDir::LockResult::InUse:
                std::fprintf(stderr, "quizrun: the data folder %s is in use by another copy of the game\n",
                             Platform::DataDir::Get().string().c_str());
                return false;
            case Platform::DataDir::LockResult::Unavailable:
                Platform::Log::Error("data folder: " + error + "; going on without guarding it against a second copy");
                break;
        }
    }
    Platform::DataDir::UsePrefStore();
    if (!Platform::DataDir::Get().empty())
        Platform::Services::FirebaseAnalytics::SetLogFile((Platform::DataDir::Get() / "analytics.jsonl").string());
    return true;
#endif
}

}  // namespace

std::string GameSetup::DefaultAssets(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        const fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return QUIZRUN_SOURCE_ASSETS;
}

void GameSetup::ConnectLayers() {
    using Platform::Services::AdSimulation;
    Platform::Engine::SetPauseSource(&AdSimulation::HoldsTheGame);
    Platform::Engine::SetStage(Platform::Engine::Stage::ServiceClock,
                               [] { AdSimulation::Advance(Platform::Time::preciseUnscaledDeltaTime); });
    DataManager::SetWorldUnlockHook([](int32_t world) {
        Script::FirebaseEvent::FirebaseEvent::GetInstance()->EventUnlockSpace(std::to_string(world));
    });
}

bool GameSetup::Configure(const Options& options, std::unique_ptr<Platform::PrefStore> store) {
    ConnectLayers();
    if (!options.assets.empty()) Platform::Resources::SetRoot(options.assets);

    if (store) Platform::PlayerPrefs::UseStore(std::move(store));
    else if (!UseDataFolder(options)) return false;

    // Driven runs are reproducible by default, in a window too; a player's window plays a new game each time.
    uint32_t seed = 0;
    if (options.seed) seed = *options.seed;
    else if (!options.headless && !options.driver && options.script.empty()) seed = std::random_device{}();
    Platform::Random::Seed(seed);

    Platform::DeviceLanguage::Set(options.lang);

    const auto status = Platform::Services::FirebaseApp::ParseStatus(options.firebase);
    if (!status) {
        Platform::Log::Error("unknown Firebase status: " + options.firebase);
        return false;
    }
    Platform::Services::FirebaseApp::SetNextStatus(*status);

    // The network is fixed for the whole process, before anything asks for an advertisement.
    Script::AD::AdManager::isGoogleVersion = options.adNetwork == "admob";
    Platform::Services::AdSimulation::fill = options.adFill == "never" ? Platform::Services::AdFill::Never
                                                                       : Platform::Services::AdFill::Always;

    // Every front-end lays text out with the font a player sees, the headless one included.
    // A font named on the command line that cannot be used says so in one line; labels then keep
    // the fixed metric (and a window draws their glyphs as outlines).
    if (!options.font.empty()) {
        const bool collection = options.font.size() > 4 && options.font.compare(options.font.size() - 4, 4, ".ttc") == 0;
        Platform::Font::LoadDefault(options.font, collection ? Platform::Font::kSimplifiedChineseFace : 0);
    } else {
        Platform::Font::UseInstalled();
    }

    Scenes::DevTools::SetEnabled(options.devTools);
    Scenes::RegisterAll();
    return true;
}

void GameSetup::Boot() { Platform::Engine::Boot("MainMenu"); }

void GameSetup::Shutdown() {
    Platform::Engine::Shutdown();
#ifndef __EMSCRIPTEN__
    Platform::DataDir::Unlock();
#endif
}

}  // namespace App
