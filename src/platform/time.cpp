#include "platform/time.h"

#include "platform/process_state.h"

namespace Platform {

float Time::timeScale = 1.0f;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
int64_t Time::frameCount = 0;
double Time::preciseDeltaTime = 0.0;
double Time::preciseUnscaledDeltaTime = 0.0;

void Time::ResetForTests() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    preciseDeltaTime = preciseUnscaledDeltaTime = 0.0;
    time = unscaledTime = 0.0;
    frameCount = 0;
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Time", Platform::ProcessState::Order::Platform, &Platform::Time::ResetForTests};
}  // namespace
