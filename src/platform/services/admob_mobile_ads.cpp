#include "platform/services/admob_mobile_ads.h"

#include <mutex>

#include "platform/screen.h"
#include "platform/services/admob_ad_request.h"
#include "platform/services/admob_sdk_object.h"
#include "platform/services/admob_sdk_journal.h"
#include "platform/services/admob_sdk_thread.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

struct MobileAdsState {
    std::optional<float> deviceScale;  // set by tests; else the screen's
    std::string deviceScaleFailure;
    std::optional<std::string> appId;
    int initializeCount = 0;
    bool pauseWhileFullScreen = false;
};

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}
MobileAdsState& State() {
    static MobileAdsState state;
    return state;
}

}  // namespace

void AdMobMobileAds::SetPauseWhileFullScreen(bool pause) {
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        State().pauseWhileFullScreen = pause;
    }
    AdMobSdkJournal::Record(std::string("MobileAds SetPauseWhileFullScreen ") + (pause ? "true" : "false"));
}

void AdMobMobileAds::Initialize(const std::string& appId) {
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        State().appId = appId;
        ++State().initializeCount;
    }
    AdMobSdkJournal::Record("MobileAds Initialize " + appId);
}

float AdMobMobileAds::GetDeviceScale() {
    std::lock_guard<std::mutex> lock(StateMutex());
    if (!State().deviceScaleFailure.empty()) throw AdMobSdkError(State().deviceScaleFailure);
    const float scale = State().deviceScale.value_or(Screen::deviceScale);
    if (!(scale > 0.0f)) throw AdMobSdkError("the device reports no display density");
    return scale;
}

void AdMobMobileAds::SetDeviceScale(float scale) {
    std::lock_guard<std::mutex> lock(StateMutex());
    State().deviceScale = scale;
}

void AdMobMobileAds::SetDeviceScaleFailure(std::string message) {
    std::lock_guard<std::mutex> lock(StateMutex());
    State().deviceScaleFailure = std::move(message);
}

float AdMobMobileAds::DeviceScale() {
    std::lock_guard<std::mutex> lock(StateMutex());
    return State().deviceScale.value_or(Screen::deviceScale);
}

std::optional<std::string> AdMobMobileAds::InitializedAppId() {
    std::lock_guard<std::mutex> lock(StateMutex());
    return State().appId;
}

int AdMobMobileAds::InitializeCount() {
    std::lock_guard<std::mutex> lock(StateMutex());
    return State().initializeCount;
}

bool AdMobMobileAds::PauseWhileFullScreen() {
    std::lock_guard<std::mutex> lock(StateMutex());
    return State().pauseWhileFullScreen;
}

void AdMobMobileAds::ResetForTests() {
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        State() = MobileAdsState{};
    }
}

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdMobMobileAds", Platform::ProcessState::Order::Services, &Platform::Services::AdMobMobileAds::ResetForTests};
}  // namespace
