/*
 * Creates express ads and finds them again from their Android handle. Create enters each ad in a
 * registry under the handle's id, and FromHandle looks there. The registry does not own the ads,
 * so one lives only while somebody holds its pointer.
 */
#include "platform/services/pangolin_express_ad.h"

#include <map>

#include "platform/services/pangolin_sdk.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

std::map<int64_t, std::weak_ptr<PangolinExpressAd>>& Registry() {
    static std::map<int64_t, std::weak_ptr<PangolinExpressAd>> registry;
    return registry;
}

}  // namespace

PangolinExpressAdPtr PangolinExpressAd::Create(PangolinAdSlot slot) {
    auto& registry = Registry();
    // Entries of destroyed ads are swept only here; until then FromHandle meets them and returns
    // nullptr, as lock() does on an expired pointer.
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    auto ad = std::make_shared<PangolinExpressAd>(AndroidBridge::NewObject("Pangolin express ad"), std::move(slot));
    registry[ad->handle.id] = ad;
    return ad;
}

PangolinExpressAdPtr PangolinExpressAd::FromHandle(AndroidObject handle) {
    const auto it = Registry().find(handle.id);
    return it == Registry().end() ? nullptr : it->second.lock();
}

void PangolinExpressAd::RaiseDownload(PangolinDownloadEvent event) const { PangolinSdk::RaiseDownload(download, event); }

// Ads still held elsewhere live on, but FromHandle no longer finds them.
void PangolinExpressAd::ResetForTests() { Registry().clear(); }

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"PangolinExpressAd", Platform::ProcessState::Order::Services, &Platform::Services::PangolinExpressAd::ResetForTests};
}  // namespace
