#pragma once
// The one object through which the game asks for advertisements. A process-wide switch picks the
// network: AdMob (isGoogleVersion true) or Pangolin (false, the network in use). The facade holds no
// advertisement state: every call decides the network anew and makes one call on that network's
// adapter, which holds the advertisements, reloads them after use and runs the callbacks.
#include <atomic>
#include <mutex>

#include "ads/ad_callback.h"

namespace Script::AD {

class AdManager {
public:
    // Only ShowBanner takes a position, and nothing uses its value.
    enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

    // The network switch, chosen once at process start (--ad-network); Pangolin by default.
    static inline bool isGoogleVersion = false;

    static AdManager* GetInstance();

    void Initialize();
    void LoadBanner();
    void ShowBanner(BannerPosition bannerPosition);
    void DestroyBanner();
    void LoadRewardAd();
    bool IsRewardAdLoaded();
    void ShowRewardAd(AdCallback callbackAction);
    void LoadInterstitial();
    bool IsInterstitialLoaded();
    void ShowInterstitial(AdCallback callbackAction);
    void LoadNativeAd();
    // AdMob: the adapter's answer (it starts a native load when it holds none); Pangolin: false.
    bool IsNativeAdLoaded();
    // AdMob: calls the callback at once with the held native advertisement (or none); Pangolin: never.
    void GetNativeAd(NativeAdCallback buildAdMobNativeAd);
    // AdMob: the adapter destroys the held native advertisement and requests a new one; Pangolin: nothing.
    void DestroyNativeAd();

    static void ResetForTests();

private:
    AdManager() = default;

    static inline std::atomic<AdManager*> _adManager{nullptr};
    static inline std::mutex Locker;
};

}  // namespace Script::AD
