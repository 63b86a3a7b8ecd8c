#pragma once
// The command line of `quizrun`.
#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct Options {
    bool headless = false;
    bool driver = false;
    std::string script;
    std::string dataDir;
    std::string assets;
    std::optional<uint32_t> seed;
    std::string lang;
    double dt = 1.0 / 60.0;
    std::string firebase = "Available";
    std::string adNetwork = "pangolin";
    std::string adFill = "always";
    bool devTools = false;
    std::string font;             // the font file labels use (default: Noto Sans CJK SC, when installed)
    int windowWidth = 540;        // the window's play area in screen coordinates (--size WxH)
    int windowHeight = 960;
    bool windowInput = false;     // a window's own mouse and keys also steer a driver run
    bool lint = false;  // `quizrun lint`: check the content of --assets and exit
    std::string guide;  // `quizrun lint --guide`: the content guide (default: docs/content.md beside the assets)
    bool texts = false; // `quizrun texts`: list every text the game can draw (or check --font against them)
};

// Parses argv. Returns the exit code to stop with (after --help or a bad option), or nullopt to run.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace App
