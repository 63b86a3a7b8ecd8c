// quizrun's entry point: the game in a window, or headless and steered by the automation driver.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/desktop/desktop_app.h"
#include "app/driver.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "platform/resources.h"
#include "tools/content_checker.h"

int main(int argc, char** argv) {
    App::Options options;
    if (auto exitCode = App::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.lint) {
        if (options.assets.empty()) options.assets = App::GameSetup::DefaultAssets(argv[0]);
        return Tools::ContentChecker::Run(options.assets, options.guide, std::cout);
    }
    if (options.assets.empty()) options.assets = App::GameSetup::DefaultAssets(argv[0]);
    if (!options.headless) return App::DesktopApp::Run(options);
    if (!App::GameSetup::Configure(options)) return 1;
    App::GameSetup::Boot();

    App::Driver driver(options.dt);
    bool anyFailed = false;
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "quizrun: cannot read %s\n", options.script.c_str());
            return 1;
        }
        anyFailed = driver.Run(script);
    } else {
        driver.Run(std::cin);
    }
    App::GameSetup::Shutdown();
    return !options.script.empty() && anyFailed ? 1 : 0;
}
