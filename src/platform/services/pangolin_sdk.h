#pragma once
// Stand-in for the Pangolin ad SDK's entry points, built on the shared ad simulation: the permission
// request, the loader's creation, the knobs of the simulation that belong to Pangolin alone, and a
// record of what the game asked for.
//
// Every listener call is queued to the main thread (Platform::MainThread::Post) and runs in the event
// step of a frame: a load answers in the frame in which its latency has passed, by the fill in force
// when it was requested; a full-screen video raises its events, all in the first game frame after it
// has ended. The SDK assumes it was started with the publisher's app id before the game runs.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/pangolin_ad_slot.h"
#include "platform/services/pangolin_listeners.h"

namespace Platform::Services {

class PangolinAdNative;

enum class PangolinAdFormat { ExpressBanner, RewardVideo, FullScreenVideo };

struct PangolinRequest {
    PangolinAdFormat format;
    PangolinAdSlot slot;
};

struct PangolinVideoShow {
    PangolinAdFormat format;
    int64_t videoId;
};

class PangolinSdk {
public:
    static constexpr int32_t kNoFillCode = 20001;
    static constexpr int32_t kBadSlotCode = 40006;

    // Asks for the permissions the SDK needs, on the current activity, where not yet granted.
    static void RequestPermissionIfNecessary();
    static std::shared_ptr<PangolinAdNative> CreateAdNative();

    // How many express ads a filled express request returns; unset: the number the slot asks for.
    static inline std::optional<int32_t> expressAdsPerLoad;
    // What the reward verification of a rewarded video watched to the end reports.
    static inline bool rewardVerified = true;

    static int64_t PermissionRequests();
    static int64_t LoadersCreated();
    // The latest requests and shows (at most kRecordLimit of each), oldest first.
    static const std::vector<PangolinRequest>& Requests();
    static const std::vector<PangolinVideoShow>& Shows();
    // The latest video of each kind that a load handed out, while anyone still holds it.
    static PangolinRewardVideoAdPtr LatestRewardVideo();
    static PangolinFullScreenVideoAdPtr LatestFullScreenVideo();

    // The stand-in's own event path. A call queued before a reset is dropped, so a test's fresh world
    // never receives the previous one's events.
    static uint64_t Generation();
    static void Deliver(uint64_t generation, std::function<void()> call);
    static void NoteRequest(PangolinAdFormat format, const PangolinAdSlot& slot);
    static void NoteShow(PangolinAdFormat format, int64_t videoId);
    static void NoteAnswer(const PangolinRewardVideoAdPtr& video);
    static void NoteAnswer(const PangolinFullScreenVideoAdPtr& video);
    static int64_t NextVideoId();
    // Queues one download event with sample arguments to `listener` (nothing when there is none).
    static void RaiseDownload(const std::shared_ptr<PangolinAppDownloadListener>& listener,
                              PangolinDownloadEvent event);

    // Forgets every record, the knobs, the express ads and the native ad manager's banner; queued calls
    // are dropped.
    static void ResetForTests();
};

}  // namespace Platform::Services
