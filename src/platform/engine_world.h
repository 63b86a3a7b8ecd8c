#pragma once
// The engine's bookkeeping, shared by the engine's own sources (not part of the game's API).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace Platform {

class Component;
class GameObject;

struct EngineWorld {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Component*> components;                // creation order; null once destroyed
    std::vector<GameObject*> destroyQueue;
    uint64_t nextCreation = 1;
    bool buildingScene = false;
    bool shuttingDown = false;  // Shutdown began: nothing new may be created
    size_t buildFirstComponent = 0;  // index in `components` of the scene build's first component
    std::string activeScene;
    std::string pendingScene;
    std::function<bool(const std::string&)> loadGate;  // SceneManager::SetLoadGate
    std::vector<std::string> loadedOnce;
    std::map<std::string, std::function<void()>> builders;
    std::map<Engine::Stage, std::function<void()>> stages;
    std::function<bool(double)> pauseSource;
};

EngineWorld& World();

inline const std::string kKeptSceneName = "DontDestroyOnLoad";

}  // namespace Platform
