/*
 * Shows a full-screen video at most once and reports its course to the interaction listener
 * through PangolinSdk::Deliver. Show either hands the video to AdSimulation, whose outcome comes
 * back in Ended, or goes to Refuse, which logs the reason and raises OnVideoError.
 */
#include "platform/services/pangolin_full_screen_video_ad.h"

#include <string>

#include "platform/log.h"
#include "platform/services/pangolin_sdk.h"

namespace Platform::Services {

PangolinFullScreenVideoAd::PangolinFullScreenVideoAd(PangolinAdSlot slot)
    : videoId(PangolinSdk::NextVideoId()), requested(std::move(slot)) {}

void PangolinFullScreenVideoAd::Show() {
    // Noted before the checks, so refused attempts are noted too.
    PangolinSdk::NoteShow(PangolinAdFormat::FullScreenVideo, videoId);
    if (shown) return Refuse("it has been shown already");
    const uint64_t generation = PangolinSdk::Generation();
    // The callback shares ownership, so the ad lives until Ended even if the game drops its
    // pointer meanwhile.
    auto self = shared_from_this();
    if (!AdSimulation::ShowFullScreen(FullScreenKind::Interstitial,
                                      [self, generation](AdViewer viewer) { self->Ended(generation, viewer); }))
        return Refuse("another advertisement is on screen");
    // Set only once the show was accepted: a video refused because another ad was on screen can be
    // tried again.
    shown = true;
}

void PangolinFullScreenVideoAd::Refuse(const char* why) {
    Log::Error(std::string("Pangolin SDK: full-screen video not shown: ") + why);
    auto listener = interaction;
    if (listener) PangolinSdk::Deliver(PangolinSdk::Generation(), [listener] { listener->OnVideoError(); });
}

void PangolinFullScreenVideoAd::Ended(uint64_t generation, AdViewer viewer) {
    auto listener = interaction;
    if (!listener) return;
    auto raise = [&](std::function<void()> call) { PangolinSdk::Deliver(generation, std::move(call)); };
    // Raised for every outcome, and only once that outcome is known. Watch gives OnAdShow,
    // OnVideoComplete, OnAdClose; Fail gives OnAdShow and OnVideoError, with no OnAdClose.
    raise([listener] { listener->OnAdShow(); });
    switch (viewer) {
        case AdViewer::Watch:
            raise([listener] { listener->OnVideoComplete(); });
            raise([listener] { listener->OnAdClose(); });
            break;
        case AdViewer::Close: raise([listener] { listener->OnAdClose(); }); break;
        case AdViewer::Skip:
            raise([listener] { listener->OnSkippedVideo(); });
            raise([listener] { listener->OnAdClose(); });
            break;
        case AdViewer::Fail: raise([listener] { listener->OnVideoError(); }); break;
    }
}

void PangolinFullScreenVideoAd::RaiseDownload(PangolinDownloadEvent event) const {
    PangolinSdk::RaiseDownload(download, event);
}

void PangolinFullScreenVideoAd::RaiseVideoBarClick() const {
    if (auto listener = interaction)
        PangolinSdk::Deliver(PangolinSdk::Generation(), [listener] { listener->OnAdVideoBarClick(); });
}

}  // namespace Platform::Services
