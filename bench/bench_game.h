#pragma once
// The whole game set up headless on the shipped content, with a fresh data folder of its own, for the
// benchmarks that measure scenes as they are played; torn down when it goes.
#include <filesystem>
#include <string>

#include "app/automation/driver.h"
#include "app/startup/game_setup.h"
#include "app/startup/options.h"
#include "platform/log.h"

namespace Bench {

class Game {
public:
    explicit Game(const std::string& name, const std::string& assets = QUIZRUN_SOURCE_ASSETS)
        : data(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        App::Options options;
        options.headless = true;
        options.dataDir = data.string();
        options.assets = assets;
        options.seed = 0;
        options.lang = "English";
        Platform::Log::SetEcho(false);
        ready = App::GameSetup::Configure(options);
        if (ready) App::GameSetup::Boot();
    }
    ~Game() {
        if (ready) App::GameSetup::Shutdown();
        std::filesystem::remove_all(data);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool ready = false;
    App::Driver driver;

private:
    std::filesystem::path data;
};

}  // namespace Bench
