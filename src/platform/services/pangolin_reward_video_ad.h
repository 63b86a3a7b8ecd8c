#pragma once
// A loaded Pangolin rewarded video. Show() plays it through the ad simulation; when it ends, the
// viewer's action becomes these events, in this order, all in one frame:
//   watch:        show, video complete, reward verify (PangolinSdk::rewardVerified, the slot's amount
//                 and name), close
//   close, skip:  show, close (a rewarded video cannot be skipped)
//   fail:         show, video error
// A video plays once; showing it again, or while another advertisement is on screen, raises a video
// error alone (with an error line).
#include <cstdint>
#include <memory>

#include "platform/services/ad_simulation.h"
#include "platform/services/pangolin_ad_slot.h"
#include "platform/services/pangolin_listeners.h"

namespace Platform::Services {

class PangolinRewardVideoAd : public std::enable_shared_from_this<PangolinRewardVideoAd> {
public:
    explicit PangolinRewardVideoAd(PangolinAdSlot slot);

    void SetInteractionListener(std::shared_ptr<PangolinRewardVideoInteractionListener> listener) {
        interaction = std::move(listener);
    }
    void SetDownloadListener(std::shared_ptr<PangolinAppDownloadListener> listener) { download = std::move(listener); }
    void Show();

    int64_t id() const { return videoId; }
    const PangolinAdSlot& slot() const { return requested; }
    const std::shared_ptr<PangolinRewardVideoInteractionListener>& interactionListener() const { return interaction; }
    const std::shared_ptr<PangolinAppDownloadListener>& downloadListener() const { return download; }

    // Queue single events to the listeners (tests, overlays).
    void RaiseDownload(PangolinDownloadEvent event) const;
    void RaiseVideoBarClick() const;

private:
    void Ended(uint64_t generation, AdViewer viewer);
    void Refuse(const char* why);

    int64_t videoId;
    PangolinAdSlot requested;
    bool shown = false;
    std::shared_ptr<PangolinRewardVideoInteractionListener> interaction;
    std::shared_ptr<PangolinAppDownloadListener> download;
};

}  // namespace Platform::Services
