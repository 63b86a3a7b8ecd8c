#include "scenes/main_menu_duties.h"

#include "ads/ad_manager.h"
#include "analytics/firebase_check.h"
#include "core/data_manager.h"
#include "core/static_config.h"
#include "platform/player_prefs.h"

void MainMenuDuties::Awake() {
    DataManager* data = DataManager::Instance();
    data->worldUnlocking = Platform::PlayerPrefs::GetInt(Common::StaticConfig::worldUnlocking, 0);
}

void MainMenuDuties::Start() {
    Script::FirebaseEvent::StartFirebaseCheck();
    auto* ads = Script::AD::AdManager::GetInstance();
    ads->Initialize();
    ads->LoadBanner();
    ads->LoadRewardAd();
    ads->LoadInterstitial();
}
