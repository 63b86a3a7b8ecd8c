#include "menu/main_menu_ui_manager.h"

// Stub: the implementation lands with the menu controller.
void MainMenuUIManager::Awake() {}
void MainMenuUIManager::Start() {}
void MainMenuUIManager::OnDestroy() {}
void MainMenuUIManager::ShowPanelGetHear() {}
void MainMenuUIManager::HidePanelGetHeart() {}
void MainMenuUIManager::OnClickKanShiPin(Platform::GameObject*) {}
void MainMenuUIManager::HidePanelUpgrade() {}
void MainMenuUIManager::ShowPanelUpgrade(LevelInfo*) {}
void MainMenuUIManager::UpgradeSucceed() {}
void MainMenuUIManager::ShowHeartNotEnough() {}
void MainMenuUIManager::UpadteInfo(std::any) {}
void MainMenuUIManager::SuccessCallback() {}
void MainMenuUIManager::Mute() {}
void MainMenuUIManager::Play() {}
void MainMenuUIManager::HideHeartNotEnough() {}
