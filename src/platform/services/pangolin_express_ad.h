#pragma once
// An express (template-rendered) ad as the Pangolin loader hands it over. Its Android-side handle is
// what the native ad manager shows and destroys.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/services/android_bridge.h"
#include "platform/services/pangolin_ad_slot.h"
#include "platform/services/pangolin_listeners.h"

namespace Platform::Services {

class PangolinExpressAd {
public:
    static PangolinExpressAdPtr Create(PangolinAdSlot slot = {});
    // The live express ad behind a handle, or nullptr.
    static PangolinExpressAdPtr FromHandle(AndroidObject handle);

    void SetCarouselInterval(int32_t milliseconds) { interval = milliseconds; }
    void SetDownloadListener(std::shared_ptr<PangolinAppDownloadListener> listener) { download = std::move(listener); }
    AndroidObject AndroidHandle() const { return handle; }

    std::optional<int32_t> carouselInterval() const { return interval; }
    const std::shared_ptr<PangolinAppDownloadListener>& downloadListener() const { return download; }
    const PangolinAdSlot& slot() const { return requested; }

    // Queues a download event to the download listener (tests, overlays).
    void RaiseDownload(PangolinDownloadEvent event) const;

    // Forgets the handle registry (PangolinSdk::ResetForTests calls it).
    static void ResetForTests();

    PangolinExpressAd(AndroidObject handle, PangolinAdSlot slot) : handle(handle), requested(std::move(slot)) {}
    ~PangolinExpressAd() { AndroidBridge::Release(handle); }
    PangolinExpressAd(const PangolinExpressAd&) = delete;
    PangolinExpressAd& operator=(const PangolinExpressAd&) = delete;

private:
    AndroidObject handle;
    PangolinAdSlot requested;
    std::optional<int32_t> interval;
    std::shared_ptr<PangolinAppDownloadListener> download;
};

}  // namespace Platform::Services
