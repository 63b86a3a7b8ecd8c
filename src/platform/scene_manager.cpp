#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/engine_world.h"
#include "platform/log.h"

namespace Platform {

void SceneManager::Register(const std::string& name, Builder builder) { World().builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return World().builders.count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadScene: no scene named \"" + name + "\"");
        return false;
    }
    World().pendingScene = name;  // the last request of a frame wins
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return World().activeScene; }

bool SceneManager::HasBeenLoaded(const std::string& name) {
    const auto& once = World().loadedOnce;
    return std::find(once.begin(), once.end(), name) != once.end();
}

bool SceneManager::HasPendingLoad() { return !World().pendingScene.empty(); }

void SceneManager::SetLoadGate(LoadGate gate) { World().loadGate = std::move(gate); }

}  // namespace Platform
