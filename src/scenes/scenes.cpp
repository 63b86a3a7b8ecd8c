#include "scenes/scenes.h"

#include "platform/scene_manager.h"
#include "scenes/main_menu_scene.h"
#include "scenes/start_space_scene.h"

namespace Scenes {

void RegisterAll() {
    Platform::SceneManager::Register("MainMenu", BuildMainMenu);
    Platform::SceneManager::Register("StartSpace", BuildStartSpace);
}

}  // namespace Scenes
