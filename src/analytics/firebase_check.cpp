#include "analytics/firebase_check.h"

#include "analytics/firebase_cloud_messaging_manager.h"
#include "analytics/firebase_event.h"

namespace Script::FirebaseEvent {

using Platform::Services::DependencyStatus;

void StartFirebaseCheck() { Platform::Services::FirebaseApp::CheckAndFixDependenciesAsync(OnFirebaseDependencyChecked); }

void OnFirebaseDependencyChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) return;
    FirebaseEvent::GetInstance()->SetFirebaseCanUse(true);
    FirebaseCloudMessaging::FirebaseCloudMessagingManager::GetInstance()->Initialize();
}

}  // namespace Script::FirebaseEvent
