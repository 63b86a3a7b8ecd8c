/*
 * Plays a rewarded video once and translates how the viewer left it into listener calls. Show()
 * starts it on the ad simulation, whose callback enters Ended(); a show that cannot start goes to
 * Refuse() instead. Both queue their events through PangolinSdk::Deliver, and the generation read
 * in Show() travels with the callback, so a reset during playback drops the events.
 */
#include "platform/services/pangolin_reward_video_ad.h"

#include <string>

#include "platform/log.h"
#include "platform/services/pangolin_sdk.h"

namespace Platform::Services {

PangolinRewardVideoAd::PangolinRewardVideoAd(PangolinAdSlot slot)
    : videoId(PangolinSdk::NextVideoId()), requested(std::move(slot)) {}

void PangolinRewardVideoAd::Show() {
    // Noted before the checks, so refused attempts appear in PangolinSdk::Shows() too.
    PangolinSdk::NoteShow(PangolinAdFormat::RewardVideo, videoId);
    if (shown) return Refuse("it has been shown already");
    const uint64_t generation = PangolinSdk::Generation();
    // The callback's reference keeps the video alive even if the game lets go of it during
    // playback. The object must already be owned by a shared_ptr, or shared_from_this() throws.
    auto self = shared_from_this();
    if (!AdSimulation::ShowFullScreen(FullScreenKind::Rewarded,
                                      [self, generation](AdViewer viewer) { self->Ended(generation, viewer); }))
        return Refuse("another advertisement is on screen");
    // Set only once the simulation has accepted the video, so one refused because another
    // advertisement was showing can be tried again later.
    shown = true;
}

void PangolinRewardVideoAd::Refuse(const char* why) {
    Log::Error(std::string("Pangolin SDK: rewarded video not shown: ") + why);
    auto listener = interaction;
    if (listener) PangolinSdk::Deliver(PangolinSdk::Generation(), [listener] { listener->OnVideoError(); });
}

void PangolinRewardVideoAd::Ended(uint64_t generation, AdViewer viewer) {
    // Read at the end of playback, so a listener set while the video runs gets the events,
    // including the show event. Replacing it afterwards does not redirect calls already queued.
    auto listener = interaction;
    if (!listener) return;
    auto raise = [&](std::function<void()> call) { PangolinSdk::Deliver(generation, std::move(call)); };
    raise([listener] { listener->OnAdShow(); });
    switch (viewer) {
        case AdViewer::Watch: {
            // The verdict is fixed here; changing the knob before the queued call runs has no
            // effect on it.
            const bool verified = PangolinSdk::rewardVerified;
            const int32_t amount = requested.rewardAmount;
            const std::string name = requested.rewardName;
            raise([listener] { listener->OnVideoComplete(); });
            raise([listener, verified, amount, name] { listener->OnRewardVerify(verified, amount, name); });
            raise([listener] { listener->OnAdClose(); });
            break;
        }
        case AdViewer::Close:
        case AdViewer::Skip: raise([listener] { listener->OnAdClose(); }); break;
        case AdViewer::Fail: raise([listener] { listener->OnVideoError(); }); break;
    }
}

void PangolinRewardVideoAd::RaiseDownload(PangolinDownloadEvent event) const {
    PangolinSdk::RaiseDownload(download, event);
}

void PangolinRewardVideoAd::RaiseVideoBarClick() const {
    if (auto listener = interaction)
        PangolinSdk::Deliver(PangolinSdk::Generation(), [listener] { listener->OnAdVideoBarClick(); });
}

}  // namespace Platform::Services
