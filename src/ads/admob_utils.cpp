#include "ads/admob_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "platform/json.h"

#include "analytics/firebase_event.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/resources.h"
#include "platform/services/admob_ad_request.h"
#include "platform/services/admob_mobile_ads.h"
#include "platform/services/admob_native_ad_loader.h"
#include "platform/screen.h"
#include "platform/worker.h"
#include "platform/process_state.h"

namespace Script::AD {

using Platform::Log;
using namespace Platform::Services;

std::atomic<AdMobUtils*> AdMobUtils::_adMobUtils{nullptr};
std::mutex AdMobUtils::Locker;

namespace {

// The publisher's ids: deployment values, which the checked-in file holds as placeholders.
constexpr const char* kPublisherSettings = "Settings/AdMob";
constexpr const char* kPublisherKeys[] = {
    "ADMOB_APP_ID_ANDROID", "ADMOB_APP_ID_IOS",
    "ADMOB_ANDROID_REWARD", "ADMOB_ANDROID_BANNER", "ADMOB_ANDROID_NATIVE", "ADMOB_ANDROID_INTERSTITIAL",
    "ADMOB_IOS_REWARD",     "ADMOB_IOS_BANNER",     "ADMOB_IOS_NATIVE",     "ADMOB_IOS_INTERSTITIAL",
};
// The ids the network publishes for testing.
constexpr const char* kTestSettings = "Settings/AdMobTest";
constexpr const char* kTestKeys[] = {
    "ADMOB_ANDROID_TEST_REWARD", "ADMOB_ANDROID_TEST_BANNER",
    "ADMOB_ANDROID_TEST_NATIVE", "ADMOB_ANDROID_TEST_INTERSTITIAL",
    "ADMOB_IOS_TEST_REWARD",     "ADMOB_IOS_TEST_BANNER",
    "ADMOB_IOS_TEST_NATIVE",     "ADMOB_IOS_TEST_INTERSTITIAL",
};

template <size_t N>
void ReadSettingsFile(const char* path, const char* const (&keys)[N], std::map<std::string, std::string>& out) {
    const std::optional<std::string> text = Platform::Resources::LoadText(path);
    if (!text) {
        Log::Error(std::string("AdMob settings: ") + path + " is missing; its ids stay empty");
        return;
    }
    const Platform::Json doc = Platform::Json::parse(std::string_view(*text), nullptr, false);  // one parser instance: see platform/json.h
    if (!doc.is_object()) {
        Log::Error(std::string("AdMob settings: ") + path + " is not a JSON object; its ids stay empty");
        return;
    }
    for (const char* key : keys) {
        const auto it = doc.find(key);
        if (it == doc.end()) {
            Log::Error(std::string("AdMob settings: ") + path + " has no " + key + "; it stays empty");
        } else if (!it->is_string()) {
            Log::Error(std::string("AdMob settings: ") + path + ": " + key + " is not a string; it stays empty");
        } else {
            out[key] = it->get<std::string>();
        }
    }
}

// A float as the log writes it: the shortest general decimal form that reads back as the same value.
std::string FloatText(float value) {
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

// Truncates toward zero, kept inside the range of int.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

struct AdMobUtils::Settings {
    std::map<std::string, std::string> values;
    const std::string& operator[](const char* key) const {
        static const std::string empty;
        const auto it = values.find(key);
        return it == values.end() ? empty : it->second;
    }
    static Settings Read() {
        Settings settings;
        ReadSettingsFile(kPublisherSettings, kPublisherKeys, settings.values);
        ReadSettingsFile(kTestSettings, kTestKeys, settings.values);
        return settings;
    }
};

AdMobUtils::AdMobUtils() : AdMobUtils(Settings::Read()) {}

AdMobUtils::AdMobUtils(const Settings& s)
    : ADMOB_APP_ID_ANDROID(s["ADMOB_APP_ID_ANDROID"]),
      ADMOB_APP_ID_IOS(s["ADMOB_APP_ID_IOS"]),
      ADMOB_ANDROID_REWARD(s["ADMOB_ANDROID_REWARD"]),
      ADMOB_ANDROID_BANNER(s["ADMOB_ANDROID_BANNER"]),
      ADMOB_ANDROID_NATIVE(s["ADMOB_ANDROID_NATIVE"]),
      ADMOB_ANDROID_INTERSTITIAL(s["ADMOB_ANDROID_INTERSTITIAL"]),
      ADMOB_ANDROID_TEST_REWARD(s["ADMOB_ANDROID_TEST_REWARD"]),
      ADMOB_ANDROID_TEST_BANNER(s["ADMOB_ANDROID_TEST_BANNER"]),
      ADMOB_ANDROID_TEST_NATIVE(s["ADMOB_ANDROID_TEST_NATIVE"]),
      ADMOB_ANDROID_TEST_INTERSTITIAL(s["ADMOB_ANDROID_TEST_INTERSTITIAL"]),
      ADMOB_IOS_REWARD(s["ADMOB_IOS_REWARD"]),
      ADMOB_IOS_BANNER(s["ADMOB_IOS_BANNER"]),
      ADMOB_IOS_NATIVE(s["ADMOB_IOS_NATIVE"]),
      ADMOB_IOS_INTERSTITIAL(s["ADMOB_IOS_INTERSTITIAL"]),
      ADMOB_IOS_TEST_REWARD(s["ADMOB_IOS_TEST_REWARD"]),
      ADMOB_IOS_TEST_BANNER(s["ADMOB_IOS_TEST_BANNER"]),
      ADMOB_IOS_TEST_NATIVE(s["ADMOB_IOS_TEST_NATIVE"]),
      ADMOB_IOS_TEST_INTERSTITIAL(s["ADMOB_IOS_TEST_INTERSTITIAL"]) {}

AdMobUtils* AdMobUtils::GetInstance() {
    AdMobUtils* instance = _adMobUtils.load();
    if (instance == nullptr) {
        {
            // The lock is released also when creation throws; the failure then reaches the caller.
            std::lock_guard<std::mutex> lock(Locker);
            if (_adMobUtils.load() == nullptr) _adMobUtils.store(new AdMobUtils());
        }
        instance = _adMobUtils.load();
    }
    return instance;
}

void AdMobUtils::ResetForTests() {
    // No SDK thread may be queueing for the old instance while it goes.
    Platform::Worker::WaitAll();
    std::lock_guard<std::mutex> lock(Locker);
    delete _adMobUtils.exchange(nullptr);
}

AdMobAdRequest AdMobUtils::CreateAdRequest() { return AdMobAdRequest::Builder().Build(); }

template <class... Args>
auto AdMobUtils::Queued(void (AdMobUtils::*handler)(Args...)) {
    // Runs on the SDK's thread: it only copies what the event carries into the main thread's queue. The
    // liveness token drops events that outlive the adapter.
    std::weak_ptr<const void> life = LifeToken();
    return [this, life, handler](Args... args) {
        Platform::MainThread::Post(
            [this, life, handler, args...]() mutable {
                if (life.expired()) return;
                (this->*handler)(std::move(args)...);
            },
            "AdMob event");
    };
}

void AdMobUtils::Initialize() {
    AdMobMobileAds::SetPauseWhileFullScreen(true);
    AdMobMobileAds::Initialize(GetAppId());
}

// ---- Banner ----

void AdMobUtils::LoadBannerView(AdPosition position) {
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    float width = Platform::Screen::safeArea.width;
    if (!(width > 0.0f)) width = static_cast<float>(Platform::Screen::width);

    float scale = 0.0f;
    try {
        scale = AdMobMobileAds::GetDeviceScale();
    } catch (const std::exception& e) {
        // The game's standard output belongs to the driver: the failure goes to the log instead.
        Log::Error(std::string("AdMob banner: the device scale cannot be read: ") + e.what());
        throw;
    }
    const int adWidth = TruncateToInt(width / scale);
    const AdMobAdSize adSize = AdMobAdSize::AnchoredAdaptive(adWidth);

    _bannerView = AdMobBannerView::Create(GetBannerUnitId(), adSize, position);
    _bannerView->OnAdLoaded += Queued(&AdMobUtils::HandleAdLoaded);
    _bannerView->OnAdFailedToLoad += Queued(&AdMobUtils::HandleAdFailedToLoad);
    _bannerView->OnAdOpening += Queued(&AdMobUtils::HandleAdOpened);
    _bannerView->OnAdClosed += Queued(&AdMobUtils::HandleAdClosed);
    _bannerView->OnAdLeavingApplication += Queued(&AdMobUtils::HandleAdLeftApplication);
}

void AdMobUtils::ShowBannerView() {
    if (_bannerView) _bannerView->LoadAd(CreateAdRequest());
}

void AdMobUtils::DestroyBannerView() {
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    LoadBannerView(AdPosition::Bottom);
}

void AdMobUtils::HandleAdLoaded() {
    const float height = _bannerView ? _bannerView->GetHeightInPixels() : 0.0f;
    const float width = _bannerView ? _bannerView->GetWidthInPixels() : 0.0f;
    Log::Info("AdMob横幅广告加载成功: Ad Height: " + FloatText(height) + ", width: " + FloatText(width));
}

void AdMobUtils::HandleAdFailedToLoad(std::string message) { Log::Info("AdMob横幅广告加载失败: " + message); }
void AdMobUtils::HandleAdOpened() { Log::Info("AdMob横幅广告展示"); }
void AdMobUtils::HandleAdClosed() { Log::Info("AdMob横幅广告关闭"); }
void AdMobUtils::HandleAdLeftApplication() { Log::Info("AdMob横幅广告Left Application"); }

// ---- Rewarded ad ----

void AdMobUtils::LoadRewardAd() {
    if (!_rewardedAd) {
        _rewardedAd = AdMobRewardedAd::Create(GetRewardUnitId());
        _rewardedAd->OnAdLoaded += Queued(&AdMobUtils::HandleRewardedAdLoaded);
        _rewardedAd->OnAdFailedToLoad += Queued(&AdMobUtils::HandleRewardedAdFailedToLoad);
        _rewardedAd->OnAdOpening += Queued(&AdMobUtils::HandleRewardedAdOpening);
        _rewardedAd->OnAdFailedToShow += Queued(&AdMobUtils::HandleRewardedAdFailedToShow);
        _rewardedAd->OnUserEarnedReward += Queued(&AdMobUtils::HandleUserEarnedReward);
        _rewardedAd->OnAdClosed += Queued(&AdMobUtils::HandleRewardedAdClosed);
    }
    // A request still in flight is not noticed: asking again requests again on the same object.
    if (!_rewardedAd->IsLoaded()) _rewardedAd->LoadAd(CreateAdRequest());
}

bool AdMobUtils::IsRewardAdLoaded() {
    if (_rewardedAd && _rewardedAd->IsLoaded()) return true;
    LoadRewardAd();
    return false;
}

void AdMobUtils::ShowRewardAd(AdCallback callbackAction) {
    _callback = std::move(callbackAction);
    if (!_rewardedAd) {
        Log::Error("AdMob: ShowRewardAd without a rewarded ad; ask IsRewardAdLoaded first");
        return;
    }
    _rewardedAd->Show();
}

void AdMobUtils::HandleRewardedAdLoaded() { Log::Info("AdMob激励视频拉取成功"); }
void AdMobUtils::HandleRewardedAdFailedToLoad(std::string message) { Log::Info("AdMob激励视频拉取失败: " + message); }
void AdMobUtils::HandleRewardedAdOpening() { Log::Info("AdMob激励视频展示"); }
void AdMobUtils::HandleRewardedAdFailedToShow(std::string message) { Log::Info("AdMob激励视频展示失败: " + message); }

void AdMobUtils::HandleUserEarnedReward(AdMobReward) {
    Log::Info("AdMob激励视频获得奖励");
    // A copy: the callback may show the next advertisement, which replaces the stored one mid-call.
    const AdCallback call = _callback;
    call();
}

void AdMobUtils::HandleRewardedAdClosed() {
    Log::Info("AdMob激励视频关闭");
    _rewardedAd.reset();
    LoadRewardAd();
}

// ---- Native advertisement ----

void AdMobUtils::LoadNativeAd() {
    if (_unifiedNativeAd || _isNativeLoading) return;
    _isNativeLoading = true;
    auto loader = AdMobNativeAdLoader::Builder(ADMOB_ANDROID_NATIVE).ForUnifiedNativeAd().Build();
    loader->OnUnifiedNativeAdLoaded += Queued(&AdMobUtils::HandleUnifiedNativeAdLoaded);
    loader->OnAdFailedToLoad += Queued(&AdMobUtils::HandleNativeAdFailedToLoad);
    loader->LoadAd(CreateAdRequest());
    Log::Info("拉取AdMob高级原生广告");
}

bool AdMobUtils::IsNativeAdLoaded() {
    if (_unifiedNativeAd) return true;
    LoadNativeAd();
    return false;
}

void AdMobUtils::GetNativeAd(NativeAdCallback buildAdMobNativeAd) { buildAdMobNativeAd(_unifiedNativeAd); }

void AdMobUtils::DestroyNativeAd() {
    if (_unifiedNativeAd) _unifiedNativeAd->Destroy();
    _isNativeLoading = false;
    _unifiedNativeAd.reset();
    LoadNativeAd();
}

void AdMobUtils::HandleUnifiedNativeAdLoaded(std::shared_ptr<UnifiedNativeAd> unifiedNativeAd) {
    Log::Info("AdMob高级原生广告拉取成功");
    // Two requests can be in flight after a destroy during a load; the adapter owns what it lets go of.
    if (_unifiedNativeAd && _unifiedNativeAd != unifiedNativeAd) _unifiedNativeAd->Destroy();
    _unifiedNativeAd = std::move(unifiedNativeAd);
    _isNativeLoading = false;
}

void AdMobUtils::HandleNativeAdFailedToLoad(std::string message) {
    Log::Info("AdMob高级原生广告拉取失败: " + message);
    _isNativeLoading = false;
    if (_unifiedNativeAd) {
        _unifiedNativeAd->Destroy();
        _unifiedNativeAd.reset();
    }
}

// ---- Interstitial ----

void AdMobUtils::LoadInterstitial() {
    if (!_interstitialAd) {
        _interstitialAd = AdMobInterstitialAd::Create(GetInterstitialUnitId());
        _interstitialAd->OnAdLoaded += Queued(&AdMobUtils::HandleOnAdLoaded);
        _interstitialAd->OnAdFailedToLoad += Queued(&AdMobUtils::HandleOnAdFailedToLoad);
        _interstitialAd->OnAdOpening += Queued(&AdMobUtils::HandleOnAdOpened);
        _interstitialAd->OnAdClosed += Queued(&AdMobUtils::HandleOnAdClosed);
        _interstitialAd->OnAdLeavingApplication += Queued(&AdMobUtils::HandleOnAdLeavingApplication);
    }
    if (!_interstitialAd->IsLoaded()) _interstitialAd->LoadAd(CreateAdRequest());
}

bool AdMobUtils::IsInterstitialLoaded() {
    if (_interstitialAd && _interstitialAd->IsLoaded()) return true;
    LoadInterstitial();
    return false;
}

void AdMobUtils::ShowInterstitial(AdCallback callbackAction) {
    _interstitialCallback = std::move(callbackAction);
    if (!_interstitialAd) {
        Log::Error("AdMob: ShowInterstitial without an interstitial; ask IsInterstitialLoaded first");
        return;
    }
    _interstitialAd->Show();
}

void AdMobUtils::DestroyInterstitial() {
    const AdCallback call = _interstitialCallback;  // as for the reward: a show from it replaces it
    call();
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    LoadInterstitial();
}

void AdMobUtils::HandleOnAdLoaded() { Log::Info("AdMob插页式广告加载成功"); }
void AdMobUtils::HandleOnAdFailedToLoad(std::string message) { Log::Info("AdMob插页式广告加载失败: " + message); }
void AdMobUtils::HandleOnAdOpened() { Log::Info("AdMob插页式广告展示"); }

void AdMobUtils::HandleOnAdClosed() {
    Script::FirebaseEvent::FirebaseEvent::GetInstance()->EventWatchInterstitialCount();
    Log::Info("AdMob插页式广告关闭");
    DestroyInterstitial();
}

void AdMobUtils::HandleOnAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

std::vector<AdMobUtils::SettingsFile> AdMobUtils::SettingsFiles() {
    return {{kPublisherSettings, {std::begin(kPublisherKeys), std::end(kPublisherKeys)}},
            {kTestSettings, {std::begin(kTestKeys), std::end(kTestKeys)}}};
}

}  // namespace Script::AD

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdMobUtils", Platform::ProcessState::Order::Game, &Script::AD::AdMobUtils::ResetForTests};
}  // namespace
