#pragma once
// Stand-in for the AdMob SDK's start-up and device queries: initialisation with the app id, the option
// that pauses the app while a full-screen advertisement is shown (the SDK honours it on iOS only), and
// the device scale (physical pixels per density-independent pixel).
#include <optional>
#include <stdexcept>
#include <string>

namespace Platform::Services {

// A failure the SDK reports by throwing.
class AdMobSdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AdMobMobileAds {
public:
    static void SetPauseWhileFullScreen(bool pause);
    static void Initialize(const std::string& appId);

    // Throws AdMobSdkError when the device cannot be asked (see SetDeviceScaleFailure) or reports a scale
    // that is not positive.
    static float GetDeviceScale();

    // The simulated device: its scale (the screen's, Platform::Screen::deviceScale, unless a test sets
    // one), and a failure for the device-scale query to report (an empty message: the query works).
    static void SetDeviceScale(float scale);
    static void SetDeviceScaleFailure(std::string message);
    // The scale the SDK's own views size themselves with; never fails.
    static float DeviceScale();

    static std::optional<std::string> InitializedAppId();  // the app id of the latest Initialize
    static int InitializeCount();
    static bool PauseWhileFullScreen();

    // Resets the whole AdMob stand-in: this, the journal, the callback thread, request and object numbers.
    static void ResetForTests();
};

}  // namespace Platform::Services
