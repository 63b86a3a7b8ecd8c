#pragma once
// Where the native game keeps the player's files: the folder given by --data-dir, else
// $XDG_DATA_HOME/quizrun, else $HOME/.local/share/quizrun. The preference store is "prefs.sqlite" in it.
// Used from the main thread at start-up.
#include <filesystem>
#include <string>

namespace Platform {

class DataDir {
public:
    // The --data-dir value; an empty path goes back to the environment's folder.
    static void Set(const std::filesystem::path& path);

    // The folder, resolved on the first call (after Set) and kept for the run; empty when neither
    // --data-dir, $XDG_DATA_HOME nor $HOME names one.
    static std::filesystem::path Get();

    // The folder for the current --data-dir value and environment, worked out afresh.
    static std::filesystem::path Resolve();
    // The rule itself: the explicit folder, else `xdgDataHome`/quizrun (an absolute, non-empty value
    // only, as the XDG rules ask), else `home`/.local/share/quizrun, else empty. Null means unset.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDir, const char* xdgDataHome,
                                         const char* home);

    // Creates the folder and its parents when missing; logs and returns false when it cannot.
    static bool Create();

    // Get()/"prefs.sqlite" (empty when there is no folder).
    static std::filesystem::path PrefsPath();

    // Creates the folder and makes the SQLite store in it the game's preference store. Without a
    // usable folder the game keeps its preferences in memory (logged); returns whether the file store
    // is in use.
    static bool UsePrefStore();

    static void ResetForTests();
};

}  // namespace Platform
