#pragma once
// Stand-in for the AdMob loader of native advertisements: built for a unit id and the formats it asks
// for, loaded with a request. A filled load raises OnUnifiedNativeAdLoaded with a fresh advertisement;
// no fill (or a loader that asked for no format) raises OnAdFailedToLoad. Both on the SDK thread.
#include <memory>
#include <string>

#include "platform/services/admob_ad_request.h"
#include "platform/services/admob_event.h"
#include "platform/services/admob_native_ad.h"
#include "platform/services/admob_sdk_object.h"

namespace Platform::Services {

class AdMobNativeAdLoader : public AdMobSdkObject {
public:
    class Builder {
    public:
        explicit Builder(std::string unitId) : unit(std::move(unitId)) {}
        Builder& ForUnifiedNativeAd() {
            unified = true;
            return *this;
        }
        std::shared_ptr<AdMobNativeAdLoader> Build() const;

    private:
        std::string unit;
        bool unified = false;
    };

    void LoadAd(const AdMobAdRequest& request);

    const std::string& unitId() const { return unit; }
    bool forUnifiedNativeAd() const { return unified; }

    AdMobEvent<std::shared_ptr<UnifiedNativeAd>> OnUnifiedNativeAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;

private:
    AdMobNativeAdLoader(std::string unitId, bool unified);

    std::string unit;
    bool unified;
};

}  // namespace Platform::Services
