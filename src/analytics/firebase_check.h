#pragma once
// The readiness check the main menu starts each time it starts: Firebase's dependency check, whose
// callback switches analytics on and registers push messaging when the status is Available. The
// callback may run on a worker thread; it touches only the ready flag and the messaging registration.
#include "platform/services/firebase_app.h"

namespace Script::FirebaseEvent {

// Starts the dependency check with OnFirebaseDependencyChecked as its continuation.
void StartFirebaseCheck();

// Available: FirebaseEvent's ready flag is set, then push messaging is initialised. Any other status
// changes nothing.
void OnFirebaseDependencyChecked(Platform::Services::DependencyStatus status);

}  // namespace Script::FirebaseEvent
