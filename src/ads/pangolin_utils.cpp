#include "ads/pangolin_utils.h"

#include <utility>

#include "platform/engine.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services/pangolin_native_ad_manager.h"
#include "platform/services/pangolin_sdk.h"
#include "platform/process_state.h"

namespace Script::AD {

using Platform::Log;
using namespace Platform::Services;

std::atomic<PangolinUtils*> PangolinUtils::_pangolinUtils{nullptr};
std::mutex PangolinUtils::Locker;

namespace {

const char* const kSettingsPath = "Settings/Pangolin";

struct PangolinSettings {
    std::string PANGOLIN_ANDROID_BANNER;
    std::string PANGOLIN_ANDROID_REWARD;
    std::string PANGOLIN_ANDROID_FULL_VIDEO;
    std::string PANGOLIN_IOS_BANNER;
    std::string PANGOLIN_IOS_REWARD;
    std::string PANGOLIN_IOS_FULL_VIDEO;
    template <class F>
    void Fields(F&& field) {
        field("PANGOLIN_ANDROID_BANNER", PANGOLIN_ANDROID_BANNER);
        field("PANGOLIN_ANDROID_REWARD", PANGOLIN_ANDROID_REWARD);
        field("PANGOLIN_ANDROID_FULL_VIDEO", PANGOLIN_ANDROID_FULL_VIDEO);
        field("PANGOLIN_IOS_BANNER", PANGOLIN_IOS_BANNER);
        field("PANGOLIN_IOS_REWARD", PANGOLIN_IOS_REWARD);
        field("PANGOLIN_IOS_FULL_VIDEO", PANGOLIN_IOS_FULL_VIDEO);
    }
};

// The deployment's slot ids; empty ones (with an error line) when the file is missing or unreadable,
// so that requests fail at the network instead of the game.
PangolinSettings ReadSettings() {
    const std::optional<std::string> text = Platform::Resources::LoadText(kSettingsPath);
    if (!text) {
        Log::Error(std::string("Pangolin settings missing: ") + kSettingsPath + "; slot ids left empty");
        return {};
    }
    std::optional<PangolinSettings> settings = Platform::JsonReader::FromJson<PangolinSettings>(*text, kSettingsPath);
    if (!settings) {
        Log::Error(std::string("Pangolin settings unreadable: ") + kSettingsPath + "; slot ids left empty");
        return {};
    }
    return *settings;
}

}  // namespace

const char* PangolinUtils::SettingsPath() { return kSettingsPath; }

std::vector<std::string> PangolinUtils::SettingsKeys() {
    std::vector<std::string> keys;
    PangolinSettings().Fields([&](const char* name, std::string&) { keys.push_back(name); });
    return keys;
}

namespace {

std::string TypeSuffix(int32_t type) { return ",type:" + std::to_string(type); }

}  // namespace

PangolinUtils* PangolinUtils::GetInstance() {
    PangolinUtils* instance = _pangolinUtils.load();
    if (instance == nullptr) {
        std::lock_guard<std::mutex> lock(Locker);
        instance = _pangolinUtils.load();
        if (instance == nullptr) {
            instance = new PangolinUtils();
            _pangolinUtils.store(instance);
        }
    }
    return _pangolinUtils.load();
}

PangolinUtils::PangolinUtils() {
    PangolinSettings settings = ReadSettings();
    PANGOLIN_ANDROID_BANNER = std::move(settings.PANGOLIN_ANDROID_BANNER);
    PANGOLIN_ANDROID_REWARD = std::move(settings.PANGOLIN_ANDROID_REWARD);
    PANGOLIN_ANDROID_FULL_VIDEO = std::move(settings.PANGOLIN_ANDROID_FULL_VIDEO);
    PANGOLIN_IOS_BANNER = std::move(settings.PANGOLIN_IOS_BANNER);
    PANGOLIN_IOS_REWARD = std::move(settings.PANGOLIN_IOS_REWARD);
    PANGOLIN_IOS_FULL_VIDEO = std::move(settings.PANGOLIN_IOS_FULL_VIDEO);
}

void PangolinUtils::ResetForTests() {
    delete _pangolinUtils.exchange(nullptr);
}

const std::shared_ptr<PangolinAdNative>& PangolinUtils::AdNative() {
    if (!adNative) adNative = PangolinSdk::CreateAdNative();
    return adNative;
}

void PangolinUtils::RunCallback(const AdCallback& callback) {
    // A copy: the callback may show the next advertisement, which replaces the stored one.
    const AdCallback call = callback;
    Platform::Engine::Guard("PangolinUtils callback", [&] { call(); });
}

void PangolinUtils::Initialize() {
    Log::Info("穿山甲广告工具类初始化");
    PangolinSdk::RequestPermissionIfNecessary();
}

// ---- Banner ----

PangolinAdSlot PangolinUtils::CreateBannerAdSlot() const {
    return PangolinAdSlot::Builder()
        .SlotId(PANGOLIN_ANDROID_BANNER)
        .ExpressViewAcceptedSize(400.0f, 80.0f)
        .DeepLinksAllowed(true)
        .ImageAcceptedSize(1080, 1920)
        .AdCount(1)
        .Orientation(PangolinOrientation::Horizontal)
        .Build();
}

void PangolinUtils::LoadExpressBannerView() {
    Log::Info("穿山甲广告加载横幅广告");
    const auto& loader = AdNative();
    loader->LoadExpressBanner(CreateBannerAdSlot(), std::make_shared<ExpressAdListener>(this, 1));
}

void PangolinUtils::ShowExpressBannerView() {
    Log::Info("穿山甲广告展示横幅广告");
    if (!mExpressBannerAd) {
        Log::Error("请先加载广告");
        return;
    }
    mExpressBannerAd->SetCarouselInterval(30000);
    auto interaction = std::make_shared<ExpressAdInteractionListener>(this, 1);
    auto dislike = std::make_shared<ExpressAdDislikeCallback>(this, 1);
    mExpressBannerAd->SetDownloadListener(std::make_shared<AppDownloadListener>(this));
    PangolinNativeAdManager::Get()->ShowExpressBanner(GetActivity(), mExpressBannerAd->AndroidHandle(),
                                                      std::move(interaction), std::move(dislike));
}

void PangolinUtils::DestroyHeldExpressAd(PangolinExpressAdPtr& held) {
    if (!held) return;
    PangolinNativeAdManager::Get()->DestroyExpressAd(held->AndroidHandle());
    held.reset();
}

void PangolinUtils::DestroyExpressBanner() { DestroyHeldExpressAd(mExpressBannerAd); }

void PangolinUtils::ExpressAdListener::OnError(int32_t code, const std::string& message) {
    Log::Error("onExpressAdError: " + message);
}

void PangolinUtils::ExpressAdListener::OnExpressAdLoad(const std::vector<PangolinExpressAdPtr>& ads) {
    Log::Error("OnExpressAdLoad");
    if (ads.empty()) return;
    // Only the first ad is used; a new one replaces the held one without destroying it.
    const PangolinExpressAdPtr& ad = ads.front();
    switch (type) {
        case 0: example->mExpressFeedad = ad; break;
        case 1: example->mExpressBannerAd = ad; break;
        case 2: example->mExpressInterstitialAd = ad; break;
        default: break;
    }
}

void PangolinUtils::ExpressAdInteractionListener::OnAdViewRenderSucc(const PangolinExpressAdPtr&, float, float) {
    Log::Error("express OnAdViewRenderSucc" + TypeSuffix(type));
}
void PangolinUtils::ExpressAdInteractionListener::OnAdViewRenderError(const PangolinExpressAdPtr&, int32_t,
                                                                      const std::string&) {
    Log::Error("express OnAdViewRenderError" + TypeSuffix(type));
}
void PangolinUtils::ExpressAdInteractionListener::OnAdShow(const PangolinExpressAdPtr&) {
    Log::Error("express OnAdShow" + TypeSuffix(type));
}
void PangolinUtils::ExpressAdInteractionListener::OnAdClicked(const PangolinExpressAdPtr&) {
    Log::Error("express OnAdClicked" + TypeSuffix(type));
}
void PangolinUtils::ExpressAdInteractionListener::OnAdClose(const PangolinExpressAdPtr&) {
    Log::Error("express OnAdClose" + TypeSuffix(type));
}

void PangolinUtils::ExpressAdDislikeCallback::OnSelected(int32_t position, const std::string& reason) {
    Log::Error("express dislike OnSelected:" + reason);
    if (type == 0) example->DestroyHeldExpressAd(example->mExpressFeedad);
    else if (type == 1) example->DestroyHeldExpressAd(example->mExpressBannerAd);
}

void PangolinUtils::ExpressAdDislikeCallback::OnCancel() { Log::Error("express dislike OnCancel"); }

// ---- App downloads ----

void PangolinUtils::AppDownloadListener::OnDownloadActive(int64_t, int64_t, const std::string&, const std::string&) {
    Log::Info("下载中，点击下载区域暂停");
}
void PangolinUtils::AppDownloadListener::OnDownloadPaused(int64_t, int64_t, const std::string&, const std::string&) {
    Log::Info("下载暂停，点击下载区域继续");
}
void PangolinUtils::AppDownloadListener::OnDownloadFailed(int64_t, int64_t, const std::string&, const std::string&) {
    Log::Error("下载失败，点击下载区域重新下载");
}
void PangolinUtils::AppDownloadListener::OnDownloadFinished(int64_t, const std::string&, const std::string&) {
    Log::Info("下载完成，点击下载区域重新下载");
}
void PangolinUtils::AppDownloadListener::OnInstalled(const std::string&, const std::string&) {
    Log::Info("安装完成，点击下载区域打开");
}

// ---- Rewarded video ----

void PangolinUtils::LoadExpressRewardAd() {
    if (rewardAd) {
        Log::Error("广告已经加载");
        return;
    }
    const PangolinAdSlot slot = PangolinAdSlot::Builder()
                                    .SlotId(PANGOLIN_ANDROID_REWARD)
                                    .DeepLinksAllowed(true)
                                    .ImageAcceptedSize(1080, 1920)
                                    .RewardName("金币")
                                    .RewardAmount(3)
                                    .UserId("user123")
                                    .MediaExtra("media_extra")
                                    .Orientation(PangolinOrientation::Vertical)
                                    .Build();
    // A request still in flight is not noticed: rewardAd is set only when its answer arrives.
    AdNative()->LoadRewardVideo(slot, std::make_shared<RewardVideoAdListener>(this));
}

void PangolinUtils::ShowExpressRewardAd(AdCallback callbackAction) {
    _rewardVideoAdCallback = std::move(callbackAction);
    if (rewardAd) rewardAd->Show();  // it stays held while it plays
    else Log::Error("请先加载广告");
}

void PangolinUtils::RewardVideoAdListener::OnError(int32_t code, const std::string& message) {
    Log::Error("OnRewardError: " + message);
    example->rewardAd.reset();
}

void PangolinUtils::RewardVideoAdListener::OnRewardVideoAdLoad(const PangolinRewardVideoAdPtr& ad) {
    Log::Info("OnRewardVideoAdLoad");
    ad->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(example));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>(example));
    example->rewardAd = ad;
}

void PangolinUtils::RewardVideoAdListener::OnRewardVideoCached() { Log::Info("OnRewardVideoCached"); }

void PangolinUtils::ExpressRewardVideoAdListener::OnError(int32_t code, const std::string& message) {
    Log::Error("OnRewardError: " + message);
}

void PangolinUtils::ExpressRewardVideoAdListener::OnRewardVideoAdLoad(const PangolinRewardVideoAdPtr& ad) {
    Log::Info("OnRewardVideoAdLoad");
    ad->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(example));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>(example));
    example->rewardAd = ad;
}

void PangolinUtils::ExpressRewardVideoAdListener::OnRewardVideoCached() { Log::Info("OnExpressRewardVideoCached"); }

void PangolinUtils::RewardAdInteractionListener::OnAdShow() { Log::Info("rewardVideoAd show"); }
void PangolinUtils::RewardAdInteractionListener::OnAdVideoBarClick() { Log::Info("rewardVideoAd bar click"); }
void PangolinUtils::RewardAdInteractionListener::OnVideoComplete() { Log::Info("rewardVideoAd complete"); }

void PangolinUtils::RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, int32_t rewardAmount,
                                                                const std::string& rewardName) {
    Log::Info(std::string("verify:") + (rewardVerify ? "True" : "False") + " amount:" + std::to_string(rewardAmount) +
              " name:" + rewardName);
    if (rewardVerify) RunCallback(example->_rewardVideoAdCallback);
}

void PangolinUtils::RewardAdInteractionListener::OnAdClose() {
    Log::Info("rewardVideoAd close");
    example->rewardAd.reset();
    example->LoadExpressRewardAd();
}

void PangolinUtils::RewardAdInteractionListener::OnVideoError() {
    Log::Error("rewardVideoAd error");
    example->rewardAd.reset();
    example->LoadExpressRewardAd();
}

// ---- Full-screen video ----

void PangolinUtils::LoadExpressFullScreenVideoAd() {
    // No check for a held video: every call requests, and each answer replaces the held one.
    const PangolinAdSlot slot = PangolinAdSlot::Builder()
                                    .SlotId(PANGOLIN_ANDROID_FULL_VIDEO)
                                    .DeepLinksAllowed(true)
                                    .ImageAcceptedSize(1080, 1920)
                                    .Orientation(PangolinOrientation::Horizontal)
                                    .Build();
    AdNative()->LoadFullScreenVideo(slot, std::make_shared<FullScreenVideoAdListener>(this));
}

void PangolinUtils::ShowExpressFullScreenVideoAd(AdCallback callbackAction) {
    _fullScreenVideoCallback = std::move(callbackAction);
    if (!fullScreenVideoAd) {
        Log::Error("请先加载广告");
        return;
    }
    // Forgotten at once: the video no longer counts as loaded while it plays.
    PangolinFullScreenVideoAdPtr video = std::move(fullScreenVideoAd);
    fullScreenVideoAd.reset();
    video->Show();
}

void PangolinUtils::FullScreenVideoAdListener::OnError(int32_t code, const std::string& message) {
    Log::Error("OnFullScreenError: " + message);
    example->fullScreenVideoAd.reset();
}

void PangolinUtils::FullScreenVideoAdListener::OnFullScreenVideoAdLoad(const PangolinFullScreenVideoAdPtr& ad) {
    Log::Info("OnFullScreenAdLoad");
    ad->SetInteractionListener(std::make_shared<FullScreenAdInteractionListener>(example));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>(example));
    example->fullScreenVideoAd = ad;
}

void PangolinUtils::FullScreenVideoAdListener::OnFullScreenVideoCached() { Log::Info("OnFullScreenVideoCached"); }

void PangolinUtils::FullScreenAdInteractionListener::OnAdShow() { Log::Info("fullScreenVideoAd show"); }
void PangolinUtils::FullScreenAdInteractionListener::OnAdVideoBarClick() { Log::Info("fullScreenVideoAd bar click"); }
void PangolinUtils::FullScreenAdInteractionListener::OnVideoComplete() { Log::Info("fullScreenVideoAd complete"); }

void PangolinUtils::FullScreenAdInteractionListener::OnAdClose() {
    Log::Info("fullScreenVideoAd close");
    Ended();
}
void PangolinUtils::FullScreenAdInteractionListener::OnSkippedVideo() {
    Log::Info("fullScreenVideoAd OnSkippedVideo");
    Ended();
}
void PangolinUtils::FullScreenAdInteractionListener::OnVideoError() {
    Log::Info("fullScreenVideoAd OnVideoError");
    Ended();
}

void PangolinUtils::FullScreenAdInteractionListener::Ended() {
    // A skip followed by a close comes here twice: the callback runs twice, two requests go out.
    RunCallback(example->_fullScreenVideoCallback);
    example->fullScreenVideoAd.reset();
    example->LoadExpressFullScreenVideoAd();
}

// ---- Android side ----

PangolinUtils::AndroidObject PangolinUtils::GetActivity() {
    if (!activity) activity = AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, AndroidBridge::kCurrentActivityField);
    return activity;
}

PangolinUtils::AndroidObject PangolinUtils::GetNativeAdManager() {
    if (mNativeAdManager) return mNativeAdManager;
    GetActivity();
    mNativeAdManager =
        AndroidBridge::CallStatic(PangolinNativeAdManager::kAndroidClass, PangolinNativeAdManager::kAndroidAccessor);
    return mNativeAdManager;
}

}  // namespace Script::AD

namespace {
const Platform::ProcessState::SignUp kProcessState{"PangolinUtils", Platform::ProcessState::Order::Game, &Script::AD::PangolinUtils::ResetForTests};
}  // namespace
