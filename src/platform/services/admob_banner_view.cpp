#include "platform/services/admob_banner_view.h"

#include <algorithm>
#include <cmath>

#include "platform/services/ad_simulation.h"
#include "platform/services/admob_mobile_ads.h"

namespace Platform::Services {

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    return "?";
}

AdMobAdSize AdMobAdSize::AnchoredAdaptive(int width) {
    const int height = static_cast<int>(std::lround(std::max(width, 0) * 0.15));
    return {width, std::clamp(height, 50, 90)};
}

std::shared_ptr<AdMobBannerView> AdMobBannerView::Create(const std::string& unitId, AdMobAdSize size,
                                                         AdPosition position) {
    std::shared_ptr<AdMobBannerView> view(new AdMobBannerView(unitId, size, position));
    view->Note("Create " + unitId + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
               AdPositionName(position));
    Remember(view);
    return view;
}

std::shared_ptr<AdMobBannerView> AdMobBannerView::LastCreated() {
    return std::static_pointer_cast<AdMobBannerView>(AdMobSdkObject::LastCreated("BannerView"));
}

AdMobBannerView::AdMobBannerView(const std::string& unitId, AdMobAdSize size, AdPosition position)
    : AdMobSdkObject("BannerView"), unit(unitId), adSize(size), place(position) {}

void AdMobBannerView::LoadAd(const AdMobAdRequest& request) {
    Note("LoadAd " + request.Describe());
    if (destroyed()) return;
    auto self = std::static_pointer_cast<AdMobBannerView>(shared_from_this());
    AdSimulation::ScheduleLoad([self](bool filled) {
        if (filled) self->loaded = true;
        if (filled)
            self->RaiseEvents({{"OnAdLoaded", [self] { self->OnAdLoaded.Raise(); }}}, When::FromFrameLoop);
        else
            self->RaiseEvents({{"OnAdFailedToLoad", [self] { self->OnAdFailedToLoad.Raise("No fill"); }}},
                              When::FromFrameLoop);
    });
}

void AdMobBannerView::Destroy() {
    if (destroyed()) return;
    Note("Destroy");
    MarkDestroyed();
}

float AdMobBannerView::GetHeightInPixels() const {
    return static_cast<float>(adSize.height) * AdMobMobileAds::DeviceScale();
}

float AdMobBannerView::GetWidthInPixels() const {
    return static_cast<float>(adSize.width) * AdMobMobileAds::DeviceScale();
}

void AdMobBannerView::SimulateTap() {
    RaiseEvents({{"OnAdOpening", [this] { OnAdOpening.Raise(); }},
                 {"OnAdLeavingApplication", [this] { OnAdLeavingApplication.Raise(); }},
                 {"OnAdClosed", [this] { OnAdClosed.Raise(); }}},
                When::FromFrameLoop);
}

}  // namespace Platform::Services
