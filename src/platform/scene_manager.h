#pragma once
// Scenes are built in code by registered builder functions. A load is deferred: the current frame runs
// to its end; then the old scene's objects (except those kept across loads) are deactivated and
// destroyed, and the new scene is built and awakened before the next frame. The last request of a
// frame wins.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Queues a load for the start of the next frame; false (and an error line) for an unknown name.
    static bool LoadScene(const std::string& name);

    // The loaded scene's name ("" before the first load).
    static const std::string& ActiveSceneName();
    // Scenes created at least once in this process.
    static bool HasBeenLoaded(const std::string& name);
    static bool HasPendingLoad();

    // Asked at the start of each frame with a requested load: while it answers false the load waits and
    // the current scene plays on (the web page still fetching what the scene reads). Empty: every load
    // goes ahead at once.
    using LoadGate = std::function<bool(const std::string& name)>;
    static void SetLoadGate(LoadGate gate);

private:
    friend class Engine;
};

}  // namespace Platform
