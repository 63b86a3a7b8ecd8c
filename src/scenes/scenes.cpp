#include "scenes/scenes.h"

#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "scenes/main_menu_duties.h"
#include "scenes/music_control_object.h"
#include "scenes/start_space_scene.h"

namespace Scenes {
namespace {

// The hub until the real menu is built: it does the menu's start duties and nothing else.
void BuildMainMenu() {
    Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
    canvas->AddComponent<MainMenuDuties>();
    BuildMusicControl();
}

}  // namespace

void RegisterAll() {
    Platform::SceneManager::Register("MainMenu", BuildMainMenu);
    Platform::SceneManager::Register("StartSpace", BuildStartSpace);
}

}  // namespace Scenes
