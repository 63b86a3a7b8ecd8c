#include "app/front_end/overlay/overlay_query.h"

#include "app/front_end/overlay/ad_overlay.h"
#include "platform/screen.h"

namespace App {
namespace {

Json RectJson(const Platform::Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

}  // namespace

Json OverlayQuery::Answer(const Json&) {
    const AdOverlay::Layout l = AdOverlay::Measure(Platform::Screen::width, Platform::Screen::height);
    Json answer{{"ok", true}, {"fullScreen", l.fullScreen}};
    if (l.fullScreen) {
        answer["kind"] = l.rewarded ? "rewarded" : "interstitial";
        answer["secondsLeft"] = l.secondsLeft;
        answer["card"] = RectJson(l.card);
        answer["close"] = RectJson(l.close);
        if (l.skippable) answer["skip"] = RectJson(l.skip);
    }
    if (l.banner) answer["banner"] = RectJson(l.strip);
    return answer;
}

}  // namespace App
