#pragma once
// The AdMob adapter: connects the ad facade to the AdMob SDK when the game runs on AdMob. It holds at
// most one banner view, one rewarded ad, one interstitial and one native advertisement, loads them with
// the unit ids of its settings, starts the next rewarded ad or interstitial as soon as one closes, runs
// the callbacks the facade hands over, and writes one log line for every SDK event.
//
// The SDK raises its events on its own thread. The adapter queues each one to the main thread, where its
// handler runs in the next frame, in arrival order: the handlers change the adapter's state and run the
// game's callbacks, which touch scenes and progress.
//
// Settings come from two text assets: "Settings/AdMob" (the publisher's ids, deployment values) and
// "Settings/AdMobTest" (the network's published test ids). Only the Android publisher ids are used.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/ad_callback.h"
#include "platform/services/admob_banner_view.h"
#include "platform/services/admob_interstitial_ad.h"
#include "platform/services/admob_native_ad.h"
#include "platform/services/admob_rewarded_ad.h"
#include "platform/trackable.h"

namespace Script::AD {

class AdMobUtils : private Platform::Trackable {
public:
    // Created on first call, under a lock, from any thread.
    static AdMobUtils* GetInstance();

    // The settings assets and the keys each must hold, each a string (the content checker holds the
    // shipped files to them).
    struct SettingsFile {
        std::string path;
        std::vector<std::string> keys;
    };
    static std::vector<SettingsFile> SettingsFiles();

    // The settings, read once from the settings assets (empty when missing).
    const std::string ADMOB_APP_ID_ANDROID;
    const std::string ADMOB_APP_ID_IOS;
    const std::string ADMOB_ANDROID_REWARD;
    const std::string ADMOB_ANDROID_BANNER;
    const std::string ADMOB_ANDROID_NATIVE;
    const std::string ADMOB_ANDROID_INTERSTITIAL;
    const std::string ADMOB_ANDROID_TEST_REWARD;
    const std::string ADMOB_ANDROID_TEST_BANNER;
    const std::string ADMOB_ANDROID_TEST_NATIVE;
    const std::string ADMOB_ANDROID_TEST_INTERSTITIAL;
    const std::string ADMOB_IOS_REWARD;
    const std::string ADMOB_IOS_BANNER;
    const std::string ADMOB_IOS_NATIVE;
    const std::string ADMOB_IOS_INTERSTITIAL;
    const std::string ADMOB_IOS_TEST_REWARD;
    const std::string ADMOB_IOS_TEST_BANNER;
    const std::string ADMOB_IOS_TEST_NATIVE;
    const std::string ADMOB_IOS_TEST_INTERSTITIAL;

    void Initialize();

    // Replaces the banner view with a fresh, empty one at `position`. A failed read of the device scale
    // is logged and thrown on; no view is held then.
    void LoadBannerView(Platform::Services::AdPosition position);
    void ShowBannerView();
    void DestroyBannerView();

    void LoadRewardAd();
    bool IsRewardAdLoaded();
    void ShowRewardAd(AdCallback callbackAction);

    void LoadNativeAd();
    bool IsNativeAdLoaded();
    void GetNativeAd(NativeAdCallback buildAdMobNativeAd);
    void DestroyNativeAd();

    void LoadInterstitial();
    bool IsInterstitialLoaded();
    void ShowInterstitial(AdCallback callbackAction);
    void DestroyInterstitial();

    // Drops the instance (tests only): waits for the SDK thread first, and events still queued for the
    // old instance are dropped when they come.
    static void ResetForTests();

private:
    struct Settings;
    AdMobUtils();
    explicit AdMobUtils(const Settings& settings);

    const std::string& GetAppId() const { return ADMOB_APP_ID_ANDROID; }
    const std::string& GetBannerUnitId() const { return ADMOB_ANDROID_BANNER; }
    const std::string& GetRewardUnitId() const { return ADMOB_ANDROID_REWARD; }
    const std::string& GetInterstitialUnitId() const { return ADMOB_ANDROID_INTERSTITIAL; }
    static Platform::Services::AdMobAdRequest CreateAdRequest();

    // A handler for an SDK event: called on the SDK's thread, it queues `handler` to the main thread.
    template <class... Args>
    auto Queued(void (AdMobUtils::*handler)(Args...));

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(std::string message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(std::string message);
    void HandleUserEarnedReward(Platform::Services::AdMobReward reward);
    void HandleRewardedAdClosed();

    void HandleUnifiedNativeAdLoaded(std::shared_ptr<Platform::Services::UnifiedNativeAd> unifiedNativeAd);
    void HandleNativeAdFailedToLoad(std::string message);

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    static std::atomic<AdMobUtils*> _adMobUtils;
    static std::mutex Locker;

    std::shared_ptr<Platform::Services::AdMobBannerView> _bannerView;
    std::shared_ptr<Platform::Services::AdMobRewardedAd> _rewardedAd;
    std::shared_ptr<Platform::Services::UnifiedNativeAd> _unifiedNativeAd;
    bool _isNativeLoading = false;
    std::shared_ptr<Platform::Services::AdMobInterstitialAd> _interstitialAd;
    AdCallback _callback;
    AdCallback _interstitialCallback;
};

}  // namespace Script::AD
