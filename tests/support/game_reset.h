#pragma once
// Puts every process-wide piece of the game back to a fresh install: the engine world, the preference
// store, the log, the game's singletons and the platform stand-ins (ad networks, Firebase, screen,
// language, resources). Fixtures call it before and after each test, then set what their test needs.
#include "ads/ad_manager.h"
#include "ads/admob_utils.h"
#include "ads/pangolin_utils.h"
#include "analytics/firebase_cloud_messaging_manager.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "localization/i18n.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/device_language.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/admob_mobile_ads.h"
#include "platform/services/admob_sdk_journal.h"
#include "platform/services/firebase_analytics.h"
#include "platform/services/firebase_app.h"
#include "platform/services/firebase_messaging.h"
#include "platform/services/pangolin_sdk.h"
#include "scenes/dev_tools.h"

namespace TestSupport {

inline void ResetGameState() {
    using namespace Platform;
    // The objects go first: their last lifecycle steps still reach the singletons.
    Engine::ResetForTests();
    PlayerPrefs::ResetForTests();
    Log::SetEcho(false);
    Log::ResetForTests();
    CSingletn<DataManager>::ResetForTests();
    Utils::Event::EventCenter::ResetForTests();
    Script::FirebaseEvent::FirebaseEvent::ResetForTests();
    Script::FirebaseCloudMessaging::FirebaseCloudMessagingManager::ResetForTests();
    Script::AD::AdManager::ResetForTests();
    Script::AD::AdMobUtils::ResetForTests();  // an adapter would keep an advertisement loaded
    Script::AD::PangolinUtils::ResetForTests();
    MusicControl::ResetForTests();
    I18N::ResetForTests();
    Scenes::DevTools::ResetForTests();
    Services::AdSimulation::ResetForTests();
    Services::AdMobMobileAds::ResetForTests();
    Services::AdMobSdkJournal::ResetForTests();
    Services::PangolinSdk::ResetForTests();
    Services::FirebaseAnalytics::ResetForTests();
    Services::FirebaseApp::ResetForTests();
    Services::FirebaseMessaging::ResetForTests();
    AudioSource::ResetForTests();
    Animation::ResetForTests();
    Screen::ResetForTests();
    Resources::ResetForTests();
    DeviceLanguage::ResetForTests();
    DeviceLanguage::Set("English");
    Random::Seed(0);
}

}  // namespace TestSupport
