#include "platform/services/admob_interstitial_ad.h"

#include "platform/services/ad_simulation.h"

namespace Platform::Services {

std::shared_ptr<AdMobInterstitialAd> AdMobInterstitialAd::Create(const std::string& unitId) {
    std::shared_ptr<AdMobInterstitialAd> ad(new AdMobInterstitialAd(unitId));
    ad->Note("Create " + unitId);
    Remember(ad);
    return ad;
}

std::shared_ptr<AdMobInterstitialAd> AdMobInterstitialAd::LastCreated() {
    return std::static_pointer_cast<AdMobInterstitialAd>(AdMobSdkObject::LastCreated("InterstitialAd"));
}

AdMobInterstitialAd::AdMobInterstitialAd(const std::string& unitId)
    : AdMobSdkObject("InterstitialAd"), unit(unitId) {}

void AdMobInterstitialAd::LoadAd(const AdMobAdRequest& request) {
    Note("LoadAd " + request.Describe());
    if (destroyed()) return;
    auto self = std::static_pointer_cast<AdMobInterstitialAd>(shared_from_this());
    AdSimulation::ScheduleLoad([self](bool filled) {
        if (filled) {
            self->loaded.store(true);
            self->RaiseEvents({{"OnAdLoaded", [self] { self->OnAdLoaded.Raise(); }}}, When::FromFrameLoop);
        } else {
            self->RaiseEvents({{"OnAdFailedToLoad", [self] { self->OnAdFailedToLoad.Raise("No fill"); }}},
                              When::FromFrameLoop);
        }
    });
}

void AdMobInterstitialAd::Show() {
    Note("Show");
    if (destroyed() || !loaded.exchange(false)) return;  // nothing to show: the SDK ignores the call
    auto self = std::static_pointer_cast<AdMobInterstitialAd>(shared_from_this());
    auto openAndClose = [self] {
        return std::vector<Raised>{{"OnAdOpening", [self] { self->OnAdOpening.Raise(); }},
                                   {"OnAdClosed", [self] { self->OnAdClosed.Raise(); }}};
    };
    const bool shown = AdSimulation::ShowFullScreen(
        FullScreenKind::Interstitial,
        [self, openAndClose](AdViewer) { self->RaiseEvents(openAndClose(), When::BetweenFrames); });
    // Another full-screen ad holds the screen: this one opens and closes at once.
    if (!shown) RaiseEvents(openAndClose(), When::FromFrameLoop);
}

void AdMobInterstitialAd::Destroy() {
    if (destroyed()) return;
    Note("Destroy");
    MarkDestroyed();
}

void AdMobInterstitialAd::SimulateLeavingApplication() {
    RaiseEvents({{"OnAdLeavingApplication", [this] { OnAdLeavingApplication.Raise(); }}}, When::FromFrameLoop);
}

}  // namespace Platform::Services
