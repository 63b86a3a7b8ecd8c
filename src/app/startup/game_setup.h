#pragma once
// Everything a front-end does before the first frame: where the assets and the player's data live, the
// seed, the language, the platform stand-ins, the scenes; then the hub scene is built.
#include <memory>

#include "app/startup/options.h"
#include "platform/pref_store.h"

namespace App {

class GameSetup {
public:
    // False (with an error line) when the run cannot start. Connects the layers first. With `store`
    // the player's progress lives there (a browser's storage) and no data folder is used: analytics
    // events are then kept in memory only.
    static bool Configure(const Options& options, std::unique_ptr<Platform::PrefStore> store = nullptr);
    // Hands the lower layers what they may not reach themselves: the engine's pause behind a
    // full-screen advertisement and the simulated services' clock, the analytics report of a world
    // unlock. Lasts for the process; calling it again changes nothing.
    static void ConnectLayers();
    static void Boot();
    static void Shutdown();

    // The assets folder when --assets is not given: next to the program, else the checkout's.
    static std::string DefaultAssets(const char* argv0);
};

}  // namespace App
