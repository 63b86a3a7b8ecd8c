#pragma once
// The Pangolin loader: one request per call, each answering through its listener (see pangolin_sdk.h
// for when). A request with an empty slot id, or one that the simulated network does not fill, answers
// OnError with a code and a message.
#include <memory>

#include "platform/services/pangolin_ad_slot.h"
#include "platform/services/pangolin_listeners.h"

namespace Platform::Services {

class PangolinAdNative {
public:
    void LoadExpressBanner(const PangolinAdSlot& slot, std::shared_ptr<PangolinExpressAdLoadListener> listener);
    void LoadRewardVideo(const PangolinAdSlot& slot, std::shared_ptr<PangolinRewardVideoLoadListener> listener);
    void LoadFullScreenVideo(const PangolinAdSlot& slot,
                             std::shared_ptr<PangolinFullScreenVideoLoadListener> listener);
};

}  // namespace Platform::Services
