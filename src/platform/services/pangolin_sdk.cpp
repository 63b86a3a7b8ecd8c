/*
 * Records what the game asks of the SDK and carries listener calls to the main thread. Requests,
 * shows, counters and the latest videos sit together in State(), which a reset replaces as a
 * whole, while the generation and the video id counter run on across resets. Deliver() is the
 * common path for events: it compares the caller's generation with the current one both when
 * queueing and when the call runs.
 */
#include "platform/services/pangolin_sdk.h"

#include <utility>

#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/services/pangolin_ad_native.h"
#include "platform/services/pangolin_express_ad.h"
#include "platform/services/pangolin_native_ad_manager.h"
#include "platform/process_state.h"
#include "platform/services/record_limit.h"

namespace Platform::Services {
namespace {

// The videos are held weakly, so this record does not keep them alive once their other owners are
// gone.
struct Records {
    int64_t permissionRequests = 0;
    int64_t loadersCreated = 0;
    std::vector<PangolinRequest> requests;
    std::vector<PangolinVideoShow> shows;
    std::weak_ptr<PangolinRewardVideoAd> latestReward;
    std::weak_ptr<PangolinFullScreenVideoAd> latestFullScreen;
};

Records& State() {
    static Records records;
    return records;
}

// Never reset: a call queued in an earlier world must not match a later one.
uint64_t generation = 1;
// Not reset either, so ids stay unique across resets: if ids 1 to 3 were given out before one, the
// next video gets 4.
int64_t nextVideoId = 1;

}  // namespace

void PangolinSdk::RequestPermissionIfNecessary() {
    // The simulated phone has granted everything already; the request is only counted.
    ++State().permissionRequests;
}

std::shared_ptr<PangolinAdNative> PangolinSdk::CreateAdNative() {
    ++State().loadersCreated;
    return std::make_shared<PangolinAdNative>();
}

int64_t PangolinSdk::PermissionRequests() { return State().permissionRequests; }
int64_t PangolinSdk::LoadersCreated() { return State().loadersCreated; }
const std::vector<PangolinRequest>& PangolinSdk::Requests() { return State().requests; }
const std::vector<PangolinVideoShow>& PangolinSdk::Shows() { return State().shows; }

PangolinRewardVideoAdPtr PangolinSdk::LatestRewardVideo() { return State().latestReward.lock(); }
PangolinFullScreenVideoAdPtr PangolinSdk::LatestFullScreenVideo() { return State().latestFullScreen.lock(); }
void PangolinSdk::NoteAnswer(const PangolinRewardVideoAdPtr& video) { State().latestReward = video; }
void PangolinSdk::NoteAnswer(const PangolinFullScreenVideoAdPtr& video) { State().latestFullScreen = video; }

uint64_t PangolinSdk::Generation() { return generation; }

void PangolinSdk::Deliver(uint64_t from, std::function<void()> call) {
    // Catches events that come from an earlier world before they are queued: a video started in
    // generation 1 that ends after a reset to 2 posts nothing.
    if (from != generation) return;
    MainThread::Post(
        [from, call = std::move(call)] {
            // A reset may also happen between posting and running, so the generation is compared
            // once more just before the call.
            if (from == generation) call();
        },
        "Pangolin SDK");
}

void PangolinSdk::NoteRequest(PangolinAdFormat format, const PangolinAdSlot& slot) {
    KeepLatest(State().requests, PangolinRequest{format, slot});
}

void PangolinSdk::NoteShow(PangolinAdFormat format, int64_t videoId) { KeepLatest(State().shows, PangolinVideoShow{format, videoId}); }

int64_t PangolinSdk::NextVideoId() { return nextVideoId++; }

void PangolinSdk::RaiseDownload(const std::shared_ptr<PangolinAppDownloadListener>& listener,
                                PangolinDownloadEvent event) {
    if (!listener) {
        Log::Error("Pangolin SDK: no download listener for a download event");
        return;
    }
    // Sample figures of an advertised app halfway through its download.
    constexpr int64_t total = 8 * 1024 * 1024;
    // With a total of 8388608 this gives 4194304. These constants and the static strings below
    // need no capture, so the queued call can use them after this function has returned.
    constexpr int64_t current = total / 2;
    static const std::string file = "advertised.apk";
    static const std::string app = "Advertised App";
    // The closure shares ownership of the listener, so it is still there when the call runs even
    // if the ad has since been given another one.
    Deliver(generation, [listener, event] {
        switch (event) {
            case PangolinDownloadEvent::Idle: listener->OnIdle(); break;
            case PangolinDownloadEvent::Active: listener->OnDownloadActive(total, current, file, app); break;
            case PangolinDownloadEvent::Paused: listener->OnDownloadPaused(total, current, file, app); break;
            case PangolinDownloadEvent::Failed: listener->OnDownloadFailed(total, current, file, app); break;
            case PangolinDownloadEvent::Finished: listener->OnDownloadFinished(total, file, app); break;
            case PangolinDownloadEvent::Installed: listener->OnInstalled(file, app); break;
        }
    });
}

void PangolinSdk::ResetForTests() {
    // Moving from, say, generation 4 to 5 is what invalidates calls already posted: they stay in
    // the main thread's queue, but carry 4 and do nothing when they run.
    ++generation;
    State() = Records{};
    expressAdsPerLoad.reset();
    rewardVerified = true;
}

}  // namespace Platform::Services

namespace {
// Hands the reset to ProcessState during static initialisation, so no other code here has to
// register it.
const Platform::ProcessState::SignUp kProcessState{"PangolinSdk", Platform::ProcessState::Order::Services, &Platform::Services::PangolinSdk::ResetForTests};
}  // namespace
