#include "ads/ad_manager.h"

#include "ads/admob_utils.h"
#include "ads/pangolin_utils.h"
#include "platform/process_state.h"

namespace Script::AD {

AdManager* AdManager::GetInstance() {
    AdManager* instance = _adManager.load(std::memory_order_seq_cst);
    if (instance) return instance;
    {
        std::lock_guard<std::mutex> lock(Locker);
        if (!_adManager.load(std::memory_order_seq_cst)) _adManager.store(new AdManager(), std::memory_order_seq_cst);
    }
    return _adManager.load(std::memory_order_seq_cst);
}

void AdManager::Initialize() {
    if (isGoogleVersion) AdMobUtils::GetInstance()->Initialize();
    else PangolinUtils::GetInstance()->Initialize();
}

void AdManager::LoadBanner() {
    // AdMob fixes the banner's place when the view is made: at the bottom.
    if (isGoogleVersion) AdMobUtils::GetInstance()->LoadBannerView(Platform::Services::AdPosition::Bottom);
    else PangolinUtils::GetInstance()->LoadExpressBannerView();
}

void AdManager::ShowBanner(BannerPosition) {
    if (isGoogleVersion) AdMobUtils::GetInstance()->ShowBannerView();
    else PangolinUtils::GetInstance()->ShowExpressBannerView();
}

void AdManager::DestroyBanner() {
    if (isGoogleVersion) AdMobUtils::GetInstance()->DestroyBannerView();
    else PangolinUtils::GetInstance()->DestroyExpressBanner();
}

void AdManager::LoadRewardAd() {
    if (isGoogleVersion) AdMobUtils::GetInstance()->LoadRewardAd();
    else PangolinUtils::GetInstance()->LoadExpressRewardAd();
}

bool AdManager::IsRewardAdLoaded() {
    if (isGoogleVersion) return AdMobUtils::GetInstance()->IsRewardAdLoaded();
    return PangolinUtils::GetInstance()->IsExpressRewardAdLoaded();
}

void AdManager::ShowRewardAd(AdCallback callbackAction) {
    if (isGoogleVersion) AdMobUtils::GetInstance()->ShowRewardAd(std::move(callbackAction));
    else PangolinUtils::GetInstance()->ShowExpressRewardAd(std::move(callbackAction));
}

void AdManager::LoadInterstitial() {
    if (isGoogleVersion) AdMobUtils::GetInstance()->LoadInterstitial();
    else PangolinUtils::GetInstance()->LoadExpressFullScreenVideoAd();
}

bool AdManager::IsInterstitialLoaded() {
    if (isGoogleVersion) return AdMobUtils::GetInstance()->IsInterstitialLoaded();
    return PangolinUtils::GetInstance()->IsExpressFullScreenVideoLoaded();
}

void AdManager::ShowInterstitial(AdCallback callbackAction) {
    if (isGoogleVersion) AdMobUtils::GetInstance()->ShowInterstitial(std::move(callbackAction));
    else PangolinUtils::GetInstance()->ShowExpressFullScreenVideoAd(std::move(callbackAction));
}

void AdManager::LoadNativeAd() {
    if (isGoogleVersion) AdMobUtils::GetInstance()->LoadNativeAd();
}

bool AdManager::IsNativeAdLoaded() {
    return isGoogleVersion && AdMobUtils::GetInstance()->IsNativeAdLoaded();
}

void AdManager::GetNativeAd(NativeAdCallback buildAdMobNativeAd) {
    if (isGoogleVersion) AdMobUtils::GetInstance()->GetNativeAd(std::move(buildAdMobNativeAd));
}

void AdManager::DestroyNativeAd() {
    if (isGoogleVersion) AdMobUtils::GetInstance()->DestroyNativeAd();
}

void AdManager::ResetForTests() {
    std::lock_guard<std::mutex> lock(Locker);
    delete _adManager.exchange(nullptr);
    isGoogleVersion = false;
}

}  // namespace Script::AD

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdManager", Platform::ProcessState::Order::Game, &Script::AD::AdManager::ResetForTests};
}  // namespace
