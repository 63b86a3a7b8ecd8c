#pragma once
// Stand-in for the Pangolin native ad manager, which lives on the Android side: it puts an express
// banner on an activity and takes it down again. The SDK reaches it through Get(); from the engine's
// side it is also an Android-side object, returned by the static accessor kAndroidAccessor of
// kAndroidClass through the Android bridge.
//
// The simulated manager only keeps the banner on screen; what happens to it there (rendering, the
// viewer's clicks, the dislike dialog) is raised by the Raise* hooks, each queued to the main thread
// like every SDK event. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/android_bridge.h"
#include "platform/services/pangolin_listeners.h"

namespace Platform::Services {

class PangolinNativeAdManager {
public:
    static inline const std::string kAndroidClass = "com.pangolin.sdk.NativeAdManager";
    static inline const std::string kAndroidAccessor = "get";

    static PangolinNativeAdManager* Get();
    // The manager if the SDK has asked for it, without making one.
    static const PangolinNativeAdManager* IfCreated();
    AndroidObject AndroidHandle() const { return handle; }

    // Shows the express ad behind `ad` on `activity`; it replaces a banner already on screen. Refused
    // with an error line without an activity or for a handle that names no express ad.
    void ShowExpressBanner(AndroidObject activity, AndroidObject ad,
                           std::shared_ptr<PangolinExpressAdInteractionListener> interaction,
                           std::shared_ptr<PangolinDislikeListener> dislike);
    void DestroyExpressAd(AndroidObject ad);

    struct BannerShow {
        AndroidObject activity;
        AndroidObject ad;
        std::shared_ptr<PangolinExpressAdInteractionListener> interaction;
        std::shared_ptr<PangolinDislikeListener> dislike;
    };
    // The latest shows and destructions (at most kRecordLimit of each), oldest first.
    const std::vector<BannerShow>& Shows() const { return shows; }
    const std::vector<AndroidObject>& Destroyed() const { return destroyed; }
    // The banner on screen, if any.
    const std::optional<BannerShow>& OnScreen() const { return onScreen; }

    // Events of the banner on screen (an error line and nothing else when there is none).
    void RaiseRenderSuccess(float width, float height) const;
    void RaiseRenderError(int32_t code, const std::string& message) const;
    void RaiseAdShow() const;
    void RaiseAdClicked() const;
    void RaiseAdClose() const;
    void RaiseDislikeSelected(int32_t position, const std::string& reason) const;
    void RaiseDislikeCancel() const;

    static void ResetForTests();

private:
    PangolinNativeAdManager();
    const BannerShow* Current(const char* what) const;

    AndroidObject handle;
    std::vector<BannerShow> shows;
    std::vector<AndroidObject> destroyed;
    std::optional<BannerShow> onScreen;
};

}  // namespace Platform::Services
