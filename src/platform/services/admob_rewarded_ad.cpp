/*
 * Takes a rewarded ad from creation through loading to a single show, with the ad simulation
 * deciding the outcome of both. The atomic loaded flag links the two halves: a filled load sets it
 * and Show consumes it. Outcomes reach the handlers as batches through RaiseEvents.
 */
#include "platform/services/admob_rewarded_ad.h"

#include "platform/services/ad_simulation.h"

namespace Platform::Services {

std::shared_ptr<AdMobRewardedAd> AdMobRewardedAd::Create(const std::string& unitId) {
    std::shared_ptr<AdMobRewardedAd> ad(new AdMobRewardedAd(unitId));
    ad->Note("Create " + unitId);
    // Remember needs a shared_ptr, so this cannot be done in the constructor.
    Remember(ad);
    return ad;
}

std::shared_ptr<AdMobRewardedAd> AdMobRewardedAd::LastCreated() {
    return std::static_pointer_cast<AdMobRewardedAd>(AdMobSdkObject::LastCreated("RewardedAd"));
}

AdMobRewardedAd::AdMobRewardedAd(const std::string& unitId) : AdMobSdkObject("RewardedAd"), unit(unitId) {}

void AdMobRewardedAd::LoadAd(const AdMobAdRequest& request) {
    Note("LoadAd " + request.Describe());
    auto self = std::static_pointer_cast<AdMobRewardedAd>(shared_from_this());
    AdSimulation::ScheduleLoad([self](bool filled) {
        if (filled) {
            // Set before the event goes out, so a handler of OnAdLoaded can call Show at once.
            self->loaded.store(true);
            self->RaiseEvents({{"OnAdLoaded", [self] { self->OnAdLoaded.Raise(); }}}, When::FromFrameLoop);
        } else {
            self->RaiseEvents({{"OnAdFailedToLoad", [self] { self->OnAdFailedToLoad.Raise("No fill"); }}},
                              When::FromFrameLoop);
        }
    });
}

void AdMobRewardedAd::Show() {
    Note("Show");
    auto failToShow = [this](const char* message) {
        // Capturing this is enough because RaiseEvents keeps the object alive until the batch has
        // run. The message pointer must outlive the call, which the string literals passed below
        // do.
        RaiseEvents({{"OnAdFailedToShow", [this, message] { OnAdFailedToShow.Raise(message); }}}, When::FromFrameLoop);
    };
    // Reads and clears the flag in one step, so one load allows one show: a second Show without a
    // new load fails here.
    if (!loaded.exchange(false)) {
        failToShow("The ad is not ready");
        return;
    }
    auto self = std::static_pointer_cast<AdMobRewardedAd>(shared_from_this());
    const bool shown = AdSimulation::ShowFullScreen(FullScreenKind::Rewarded, [self](AdViewer viewer) {
        std::vector<Raised> events;
        switch (viewer) {
            case AdViewer::Watch:
                events = {{"OnAdOpening", [self] { self->OnAdOpening.Raise(); }},
                          {"OnUserEarnedReward", [self] { self->OnUserEarnedReward.Raise(AdMobReward{}); }},
                          {"OnAdClosed", [self] { self->OnAdClosed.Raise(); }}};
                break;
            case AdViewer::Close:
            case AdViewer::Skip:
                events = {{"OnAdOpening", [self] { self->OnAdOpening.Raise(); }},
                          {"OnAdClosed", [self] { self->OnAdClosed.Raise(); }}};
                break;
            case AdViewer::Fail:
                events = {{"OnAdFailedToShow", [self] { self->OnAdFailedToShow.Raise("Playback error"); }}};
                break;
        }
        self->RaiseEvents(std::move(events), When::BetweenFrames);
    });
    if (!shown) failToShow("Another full-screen ad is showing");
}

}  // namespace Platform::Services
