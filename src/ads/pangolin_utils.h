#pragma once
// The Pangolin network behind the ad facade: an express banner, a rewarded video and a full-screen
// video (the facade's interstitial) for the slot ids of "Settings/Pangolin". It shows them, asks for the
// next video as soon as one ends, runs the callbacks the facade handed over, and logs every SDK event.
// The SDK answers through listener objects (the nested classes below), on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/ad_callback.h"
#include "platform/services/android_bridge.h"
#include "platform/services/pangolin_ad_native.h"
#include "platform/services/pangolin_ad_slot.h"
#include "platform/services/pangolin_express_ad.h"
#include "platform/services/pangolin_full_screen_video_ad.h"
#include "platform/services/pangolin_listeners.h"
#include "platform/services/pangolin_reward_video_ad.h"

namespace Script::AD {

class PangolinUtils {
public:
    using AndroidObject = Platform::Services::AndroidObject;

    // Created on the first call, under a lock, from any thread.
    static PangolinUtils* GetInstance();

    // The settings asset and the keys it must hold, each a string (the content checker holds the
    // shipped file to them).
    static const char* SettingsPath();
    static std::vector<std::string> SettingsKeys();

    // Slot ids (decimal digit strings), deployment values read from "Settings/Pangolin". Only the
    // Android ones are requested.
    std::string PANGOLIN_ANDROID_BANNER;
    std::string PANGOLIN_ANDROID_REWARD;
    std::string PANGOLIN_ANDROID_FULL_VIDEO;
    std::string PANGOLIN_IOS_BANNER;
    std::string PANGOLIN_IOS_REWARD;
    std::string PANGOLIN_IOS_FULL_VIDEO;

    void Initialize();
    void LoadExpressBannerView();
    void ShowExpressBannerView();
    void DestroyExpressBanner();
    void LoadExpressFullScreenVideoAd();
    bool IsExpressFullScreenVideoLoaded() const { return fullScreenVideoAd != nullptr; }
    void ShowExpressFullScreenVideoAd(AdCallback callbackAction);
    void LoadExpressRewardAd();
    bool IsExpressRewardAdLoaded() const { return rewardAd != nullptr; }
    void ShowExpressRewardAd(AdCallback callbackAction);
    // The Pangolin native ad manager and the current activity on the Android side, each looked up once.
    AndroidObject GetNativeAdManager();
    AndroidObject GetActivity();

    // Express ad types: 0 feed, 1 banner, 2 interstitial.
    class ExpressAdListener : public Platform::Services::PangolinExpressAdLoadListener {
    public:
        ExpressAdListener(PangolinUtils* example, int32_t type) : example(example), type(type) {}
        void OnError(int32_t code, const std::string& message) override;
        void OnExpressAdLoad(const std::vector<Platform::Services::PangolinExpressAdPtr>& ads) override;
        PangolinUtils* example;
        int32_t type;
    };

    class ExpressAdInteractionListener : public Platform::Services::PangolinExpressAdInteractionListener {
    public:
        ExpressAdInteractionListener(PangolinUtils* example, int32_t type) : example(example), type(type) {}
        void OnAdViewRenderSucc(const Platform::Services::PangolinExpressAdPtr& ad, float width, float height) override;
        void OnAdViewRenderError(const Platform::Services::PangolinExpressAdPtr& ad, int32_t code,
                                 const std::string& message) override;
        void OnAdShow(const Platform::Services::PangolinExpressAdPtr& ad) override;
        void OnAdClicked(const Platform::Services::PangolinExpressAdPtr& ad) override;
        void OnAdClose(const Platform::Services::PangolinExpressAdPtr& ad) override;
        PangolinUtils* example;
        int32_t type;
    };

    class ExpressAdDislikeCallback : public Platform::Services::PangolinDislikeListener {
    public:
        ExpressAdDislikeCallback(PangolinUtils* example, int32_t type) : example(example), type(type) {}
        void OnSelected(int32_t position, const std::string& reason) override;
        void OnCancel() override;
        PangolinUtils* example;
        int32_t type;
    };

    class AppDownloadListener : public Platform::Services::PangolinAppDownloadListener {
    public:
        explicit AppDownloadListener(PangolinUtils* example) : example(example) {}
        void OnIdle() override {}
        void OnDownloadActive(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                              const std::string& appName) override;
        void OnDownloadPaused(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                              const std::string& appName) override;
        void OnDownloadFailed(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                              const std::string& appName) override;
        void OnDownloadFinished(int64_t totalBytes, const std::string& fileName, const std::string& appName) override;
        void OnInstalled(const std::string& fileName, const std::string& appName) override;
        PangolinUtils* example;
    };

    class FullScreenVideoAdListener : public Platform::Services::PangolinFullScreenVideoLoadListener {
    public:
        explicit FullScreenVideoAdListener(PangolinUtils* example) : example(example) {}
        void OnError(int32_t code, const std::string& message) override;
        void OnFullScreenVideoAdLoad(const Platform::Services::PangolinFullScreenVideoAdPtr& ad) override;
        void OnFullScreenVideoCached() override;
        void OnExpressFullScreenVideoAdLoad(const Platform::Services::PangolinFullScreenVideoAdPtr& ad) override {}
        PangolinUtils* example;
    };

    class FullScreenAdInteractionListener : public Platform::Services::PangolinFullScreenVideoInteractionListener {
    public:
        explicit FullScreenAdInteractionListener(PangolinUtils* example) : example(example) {}
        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnSkippedVideo() override;
        void OnVideoError() override;
        PangolinUtils* example;

    private:
        // Close, skip and playback error all end the video the same way.
        void Ended();
    };

    class RewardVideoAdListener : public Platform::Services::PangolinRewardVideoLoadListener {
    public:
        explicit RewardVideoAdListener(PangolinUtils* example) : example(example) {}
        void OnError(int32_t code, const std::string& message) override;
        void OnRewardVideoAdLoad(const Platform::Services::PangolinRewardVideoAdPtr& ad) override;
        void OnRewardVideoCached() override;
        void OnExpressRewardVideoAdLoad(const Platform::Services::PangolinRewardVideoAdPtr& ad) override {}
        PangolinUtils* example;
    };

    // As RewardVideoAdListener, but a load error keeps the held video. No load uses it.
    class ExpressRewardVideoAdListener : public Platform::Services::PangolinRewardVideoLoadListener {
    public:
        explicit ExpressRewardVideoAdListener(PangolinUtils* example) : example(example) {}
        void OnError(int32_t code, const std::string& message) override;
        void OnRewardVideoAdLoad(const Platform::Services::PangolinRewardVideoAdPtr& ad) override;
        void OnRewardVideoCached() override;
        void OnExpressRewardVideoAdLoad(const Platform::Services::PangolinRewardVideoAdPtr& ad) override {}
        PangolinUtils* example;
    };

    class RewardAdInteractionListener : public Platform::Services::PangolinRewardVideoInteractionListener {
    public:
        explicit RewardAdInteractionListener(PangolinUtils* example) : example(example) {}
        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnVideoError() override;
        void OnRewardVerify(bool rewardVerify, int32_t rewardAmount, const std::string& rewardName) override;
        PangolinUtils* example;
    };

    // Drops the adapter together with everything the SDK stand-in still holds or has queued for it
    // (tests only; no other thread may hold it then).
    static void ResetForTests();

private:
    PangolinUtils();

    // The loader, created on first use and kept for the process.
    const std::shared_ptr<Platform::Services::PangolinAdNative>& AdNative();
    Platform::Services::PangolinAdSlot CreateBannerAdSlot() const;
    void DestroyExpressFullScreenVideoAd() { fullScreenVideoAd.reset(); }
    void DestroyExpressRewardAd() { rewardAd.reset(); }
    // Takes a held express ad down through the native ad manager and forgets it.
    void DestroyHeldExpressAd(Platform::Services::PangolinExpressAdPtr& held);
    static void RunCallback(const AdCallback& callback);

    static std::atomic<PangolinUtils*> _pangolinUtils;
    static std::mutex Locker;

    std::shared_ptr<Platform::Services::PangolinAdNative> adNative;
    Platform::Services::PangolinRewardVideoAdPtr rewardAd;
    Platform::Services::PangolinFullScreenVideoAdPtr fullScreenVideoAd;
    AndroidObject activity;
    AndroidObject mNativeAdManager;
    Platform::Services::PangolinExpressAdPtr mExpressFeedad;
    Platform::Services::PangolinExpressAdPtr mExpressBannerAd;
    Platform::Services::PangolinExpressAdPtr mExpressInterstitialAd;
    AdCallback _fullScreenVideoCallback;
    AdCallback _rewardVideoAdCallback;
};

}  // namespace Script::AD
