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

    // Takes the data folder for this process: an advisory lock (flock) on "<folder>/lock", created
    // with the folder when missing. Two copies of the game on one folder would each overwrite the
    // other's totals, so a second copy must not start. The kernel drops the lock when the process
    // ends, however it ends, so a restart after a crash is never refused. Answers InUse when another
    // process holds it; Unavailable (with `error`) when no lock file can be made there (no folder, a
    // read-only one), in which case the game goes on without a lock. Taking the folder again in the
    // same process keeps the lock; taking another folder lets the first one go.
    enum class LockResult { Taken, InUse, Unavailable };
    static LockResult Lock(std::string& error);
    // Lets the folder go (the end of a run; tests).
    static void Unlock();

    static void ResetForTests();
};

}  // namespace Platform
