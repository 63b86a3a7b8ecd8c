#pragma once
// The desktop front-end: the game in a window. A player's run steps the game on a real-time clock; a
// driver run (--driver or --script) advances frames only on commands and draws once after each.
#include "app/startup/options.h"

namespace App {

class DesktopApp {
public:
    // Opens the window, runs the game until the window closes, `quit`, the end of the commands, or
    // SIGINT/SIGTERM; shuts the engine down (nothing stored is lost). Exit status: 1 when no display
    // can be opened, or a script had an ok:false answer.
    static int Run(const Options& options);
};

}  // namespace App
