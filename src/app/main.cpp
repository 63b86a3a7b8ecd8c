// quizrun's entry point: the game in a window, or headless and steered by the automation driver.
#include <iostream>
#include <string>

#include "app/desktop/desktop_app.h"
#include "app/automation/driver.h"
#include "app/automation/script_runner.h"
#include "app/startup/game_setup.h"
#include "app/startup/options.h"
#include "app/automation/text_inventory.h"
#include "app/front_end/overlay/overlay_fit_check.h"
#include "platform/device_language.h"
#include "platform/resources.h"
#include "tools/content_checker.h"

int main(int argc, char** argv) {
    App::Options options;
    if (auto exitCode = App::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.lint) {
        if (options.assets.empty()) options.assets = App::GameSetup::DefaultAssets(argv[0]);
        // The advertisement overlay is the front-end's own: the checker sees only the scenes.
        return Tools::ContentChecker::Run(options.assets, options.guide, std::cout, App::OverlayFitCheck::Inspect);
    }
    if (options.assets.empty()) options.assets = App::GameSetup::DefaultAssets(argv[0]);
    if (options.texts) {
        Platform::Resources::SetRoot(options.assets);
        Platform::DeviceLanguage::Set(options.lang);
        return App::TextInventory::Run(options.font, std::cout, std::cerr);
    }
    if (!options.headless) return App::DesktopApp::Run(options);
    if (!App::GameSetup::Configure(options)) return 1;
    App::GameSetup::Boot();

    App::Driver driver(options.dt);
    const int status = App::ScriptRunner::Run(driver, options.script, std::cin);
    App::GameSetup::Shutdown();
    return status;
}
