#include "platform/services/pangolin_native_ad_manager.h"

#include <memory>

#include "platform/log.h"
#include "platform/services/pangolin_express_ad.h"
#include "platform/services/pangolin_sdk.h"
#include "platform/process_state.h"
#include "platform/services/record_limit.h"

namespace Platform::Services {
namespace {

std::unique_ptr<PangolinNativeAdManager>& Instance() {
    static std::unique_ptr<PangolinNativeAdManager> instance;
    return instance;
}

}  // namespace

PangolinNativeAdManager::PangolinNativeAdManager()
    : handle(AndroidBridge::NewObject("Pangolin native ad manager")) {}

PangolinNativeAdManager* PangolinNativeAdManager::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new PangolinNativeAdManager());
    return instance.get();
}

const PangolinNativeAdManager* PangolinNativeAdManager::IfCreated() { return Instance().get(); }

void PangolinNativeAdManager::ShowExpressBanner(AndroidObject activity, AndroidObject ad,
                                                std::shared_ptr<PangolinExpressAdInteractionListener> interaction,
                                                std::shared_ptr<PangolinDislikeListener> dislike) {
    if (!activity) {
        Log::Error("Pangolin native ad manager: no activity to show the banner on");
        return;
    }
    if (!PangolinExpressAd::FromHandle(ad)) {
        Log::Error("Pangolin native ad manager: the banner to show is no express ad");
        return;
    }
    BannerShow show{activity, ad, std::move(interaction), std::move(dislike)};
    KeepLatest(shows, show);
    onScreen = std::move(show);
}

void PangolinNativeAdManager::DestroyExpressAd(AndroidObject ad) {
    KeepLatest(destroyed, ad);
    if (onScreen && onScreen->ad == ad) onScreen.reset();
}

const PangolinNativeAdManager::BannerShow* PangolinNativeAdManager::Current(const char* what) const {
    if (!onScreen) {
        Log::Error(std::string("Pangolin native ad manager: no banner on screen for ") + what);
        return nullptr;
    }
    return &*onScreen;
}

void PangolinNativeAdManager::RaiseRenderSuccess(float width, float height) const {
    const BannerShow* show = Current("a render");
    if (!show || !show->interaction) return;
    PangolinSdk::Deliver(PangolinSdk::Generation(),
                         [l = show->interaction, ad = PangolinExpressAd::FromHandle(show->ad), width, height] {
                             l->OnAdViewRenderSucc(ad, width, height);
                         });
}

void PangolinNativeAdManager::RaiseRenderError(int32_t code, const std::string& message) const {
    const BannerShow* show = Current("a render error");
    if (!show || !show->interaction) return;
    PangolinSdk::Deliver(PangolinSdk::Generation(),
                         [l = show->interaction, ad = PangolinExpressAd::FromHandle(show->ad), code, message] {
                             l->OnAdViewRenderError(ad, code, message);
                         });
}

void PangolinNativeAdManager::RaiseAdShow() const {
    const BannerShow* show = Current("a show");
    if (!show || !show->interaction) return;
    PangolinSdk::Deliver(PangolinSdk::Generation(), [l = show->interaction, ad = PangolinExpressAd::FromHandle(show->ad)] {
        l->OnAdShow(ad);
    });
}

void PangolinNativeAdManager::RaiseAdClicked() const {
    const BannerShow* show = Current("a click");
    if (!show || !show->interaction) return;
    PangolinSdk::Deliver(PangolinSdk::Generation(), [l = show->interaction, ad = PangolinExpressAd::FromHandle(show->ad)] {
        l->OnAdClicked(ad);
    });
}

void PangolinNativeAdManager::RaiseAdClose() const {
    const BannerShow* show = Current("a close");
    if (!show || !show->interaction) return;
    PangolinSdk::Deliver(PangolinSdk::Generation(), [l = show->interaction, ad = PangolinExpressAd::FromHandle(show->ad)] {
        l->OnAdClose(ad);
    });
}

void PangolinNativeAdManager::RaiseDislikeSelected(int32_t position, const std::string& reason) const {
    const BannerShow* show = Current("a dislike selection");
    if (!show || !show->dislike) return;
    PangolinSdk::Deliver(PangolinSdk::Generation(),
                         [l = show->dislike, position, reason] { l->OnSelected(position, reason); });
}

void PangolinNativeAdManager::RaiseDislikeCancel() const {
    const BannerShow* show = Current("a dislike cancel");
    if (!show || !show->dislike) return;
    PangolinSdk::Deliver(PangolinSdk::Generation(), [l = show->dislike] { l->OnCancel(); });
}

void PangolinNativeAdManager::ResetForTests() { Instance().reset(); }

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"PangolinNativeAdManager", Platform::ProcessState::Order::Services, &Platform::Services::PangolinNativeAdManager::ResetForTests};
}  // namespace
