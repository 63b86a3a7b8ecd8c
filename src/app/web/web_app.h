#pragma once
// The web front-end: the game on the page's canvas (a WebGL 1 context from html5.h), stepped on the
// browser's animation frames with a real-time frame clock, its progress in localStorage, its options
// from the address's query string. A hidden tab, or a phone held sideways (with a notice to turn it
// upright), runs no game frame and holds the sound; when it comes back the game goes on where it was,
// owing nothing. A computer's window of any shape plays on.
#include <string>

namespace App {

class WebApp {
public:
    // Starts the game and returns at once: the browser's animation frames run it from then on. Non-zero
    // (with the reason shown on the page) when it cannot start.
    static int Run();

    // `window.quizrun.driver(line)`: one driver command in, one JSON answer out. `tick` and `wait` run
    // their frames at once, between two animation frames; `screenshot` without `file` answers the
    // picture as base64 PNG in `png`.
    static std::string Drive(const std::string& line);
};

}  // namespace App
