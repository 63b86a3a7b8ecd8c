/*
 * Runs the three kinds of ad request through one template, Request, which notes the request,
 * schedules it and works out the failure; each loader then adds what its format answers with.
 * Listener calls are not made in the load callback but passed to PangolinSdk::Deliver, along with
 * the generation taken when the request was made. The slot and the listener are captured by value,
 * so they stay available after the caller has let go of its own.
 */
#include "platform/services/pangolin_ad_native.h"

#include <algorithm>
#include <vector>

#include "platform/services/ad_simulation.h"
#include "platform/services/pangolin_express_ad.h"
#include "platform/services/pangolin_full_screen_video_ad.h"
#include "platform/services/pangolin_reward_video_ad.h"
#include "platform/services/pangolin_sdk.h"

namespace Platform::Services {
namespace {

struct Failure {
    int32_t code;
    // The pointer is copied into queued calls, so it must refer to text that outlives them, as the
    // string literals used below do.
    const char* message;
};

// Records the request and schedules it on the simulated network; once its latency has passed,
// `onResult` gets the request's generation and the failure, if any, to deliver to the listener.
template <class OnResult>
void Request(PangolinAdFormat format, const PangolinAdSlot& slot, OnResult onResult) {
    PangolinSdk::NoteRequest(format, slot);
    // Taken at request time, not in the callback, so the answer carries the request's generation
    // even if the current one has changed by then.
    const uint64_t generation = PangolinSdk::Generation();
    AdSimulation::ScheduleLoad([generation, slot, onResult](bool filled) {
        std::optional<Failure> failure;
        // Tested first, so an empty slot id gives kBadSlotCode whether or not the network filled.
        // It is reported only when the load completes, like the other answers.
        if (slot.slotId.empty()) failure = Failure{PangolinSdk::kBadSlotCode, "Invalid slot id"};
        else if (!filled) failure = Failure{PangolinSdk::kNoFillCode, "No fill"};
        onResult(generation, failure);
    });
}

}  // namespace

void PangolinAdNative::LoadExpressBanner(const PangolinAdSlot& slot,
                                         std::shared_ptr<PangolinExpressAdLoadListener> listener) {
    Request(PangolinAdFormat::ExpressBanner, slot, [slot, listener](uint64_t gen, std::optional<Failure> failure) {
        // Without a listener no ad is created, though Request has already noted the request.
        if (!listener) return;
        if (failure) {
            PangolinSdk::Deliver(gen, [listener, f = *failure] { listener->OnError(f.code, f.message); });
            return;
        }
        // expressAdsPerLoad, when set, takes the place of the slot's count. Unset with adCount 3,
        // three ads are made; with -1 the count becomes 0, and the listener gets OnExpressAdLoad
        // with an empty list, not OnError.
        const int32_t count = std::max(0, PangolinSdk::expressAdsPerLoad.value_or(slot.adCount));
        std::vector<PangolinExpressAdPtr> ads;
        for (int32_t i = 0; i < count; ++i) ads.push_back(PangolinExpressAd::Create(slot));
        // The captured vector owns the ads until the listener gets them; the registry in
        // PangolinExpressAd holds only weak pointers.
        PangolinSdk::Deliver(gen, [listener, ads] { listener->OnExpressAdLoad(ads); });
    });
}

void PangolinAdNative::LoadRewardVideo(const PangolinAdSlot& slot,
                                       std::shared_ptr<PangolinRewardVideoLoadListener> listener) {
    Request(PangolinAdFormat::RewardVideo, slot, [slot, listener](uint64_t gen, std::optional<Failure> failure) {
        if (!listener) return;
        if (failure) {
            PangolinSdk::Deliver(gen, [listener, f = *failure] { listener->OnError(f.code, f.message); });
            return;
        }
        auto video = std::make_shared<PangolinRewardVideoAd>(slot);
        PangolinSdk::NoteAnswer(video);
        // Queued ahead of OnRewardVideoCached, which carries no ad: this call is the one that
        // gives the listener its video.
        PangolinSdk::Deliver(gen, [listener, video] { listener->OnRewardVideoAdLoad(video); });
        PangolinSdk::Deliver(gen, [listener] { listener->OnRewardVideoCached(); });
    });
}

void PangolinAdNative::LoadFullScreenVideo(const PangolinAdSlot& slot,
                                           std::shared_ptr<PangolinFullScreenVideoLoadListener> listener) {
    Request(PangolinAdFormat::FullScreenVideo, slot, [slot, listener](uint64_t gen, std::optional<Failure> failure) {
        if (!listener) return;
        if (failure) {
            PangolinSdk::Deliver(gen, [listener, f = *failure] { listener->OnError(f.code, f.message); });
            return;
        }
        // Show calls shared_from_this, which throws unless a shared_ptr already owns the object,
        // so the ad is made with make_shared.
        auto video = std::make_shared<PangolinFullScreenVideoAd>(slot);
        PangolinSdk::NoteAnswer(video);
        PangolinSdk::Deliver(gen, [listener, video] { listener->OnFullScreenVideoAdLoad(video); });
        PangolinSdk::Deliver(gen, [listener] { listener->OnFullScreenVideoCached(); });
    });
}

}  // namespace Platform::Services
