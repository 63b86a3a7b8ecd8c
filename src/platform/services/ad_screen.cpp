#include "platform/services/ad_screen.h"

#include "platform/screen.h"
#include "platform/services/admob_banner_view.h"
#include "platform/services/pangolin_express_ad.h"
#include "platform/services/pangolin_native_ad_manager.h"

namespace Platform::Services {

std::optional<AdScreen::Banner> AdScreen::BannerOnScreen() {
    if (auto view = AdMobBannerView::LastCreated(); view && view->onScreen())
        return Banner{view->GetWidthInPixels(), view->GetHeightInPixels()};
    if (const auto* manager = PangolinNativeAdManager::IfCreated(); manager && manager->OnScreen()) {
        // The express banner is laid out at the size its slot accepts, in density-independent pixels.
        const auto ad = PangolinExpressAd::FromHandle(manager->OnScreen()->ad);
        if (!ad) return std::nullopt;
        const PangolinAdSlot& slot = ad->slot();
        return Banner{slot.expressViewWidth * Screen::deviceScale, slot.expressViewHeight * Screen::deviceScale};
    }
    return std::nullopt;
}

}  // namespace Platform::Services
