/*
 * Turns a load request into one of two events. LoadAd notes the call and hands a callback to the
 * ad simulation, which answers whether the load was filled; the loader then raises the loaded or
 * failed event through RaiseEvents.
 */
#include "platform/services/admob_native_ad_loader.h"

#include "platform/services/ad_simulation.h"

namespace Platform::Services {

std::shared_ptr<AdMobNativeAdLoader> AdMobNativeAdLoader::Builder::Build() const {
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<AdMobNativeAdLoader> loader(new AdMobNativeAdLoader(unit, unified));
    loader->Note("Create " + unit + (unified ? " unified" : ""));
    return loader;
}

AdMobNativeAdLoader::AdMobNativeAdLoader(std::string unitId, bool unified)
    : AdMobSdkObject("NativeAdLoader"), unit(std::move(unitId)), unified(unified) {}

void AdMobNativeAdLoader::LoadAd(const AdMobAdRequest& request) {
    Note("LoadAd " + request.Describe());
    // The callback holds this pointer, so the loader outlives a caller that drops it mid-load.
    auto self = std::static_pointer_cast<AdMobNativeAdLoader>(shared_from_this());
    AdSimulation::ScheduleLoad([self](bool filled) {
        if (filled && self->unified) {
            auto ad = UnifiedNativeAd::Create();
            self->RaiseEvents({{"OnUnifiedNativeAdLoaded", [self, ad] { self->OnUnifiedNativeAdLoaded.Raise(ad); }}},
                              When::FromFrameLoop);
        } else {
            const char* message = filled ? "No ad format requested" : "No fill";
            self->RaiseEvents({{"OnAdFailedToLoad", [self, message] { self->OnAdFailedToLoad.Raise(message); }}},
                              When::FromFrameLoop);
        }
    });
}

}  // namespace Platform::Services
