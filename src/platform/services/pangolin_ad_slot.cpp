/*
 * Fills in a slot one value at a time. Each setter stores its argument unchecked and ends in Note,
 * which records the setter's name in the slot and returns the builder so that calls can be
 * chained.
 */
#include "platform/services/pangolin_ad_slot.h"

#include <utility>

namespace Platform::Services {

using Builder = PangolinAdSlot::Builder;

// Repeated calls are all recorded although the last value wins: AdCount(1) and then AdCount(3)
// leave adCount at 3 and two "AdCount" entries. The names are plain literals, so renaming a setter
// means changing its text too.
Builder& Builder::Note(const char* call) {
    slot.calls.emplace_back(call);
    return *this;
}

Builder& Builder::SlotId(std::string id) {
    slot.slotId = std::move(id);
    return Note("SlotId");
}
Builder& Builder::ExpressViewAcceptedSize(float width, float height) {
    slot.expressViewWidth = width;
    slot.expressViewHeight = height;
    return Note("ExpressViewAcceptedSize");
}
Builder& Builder::ImageAcceptedSize(int32_t width, int32_t height) {
    slot.imageWidth = width;
    slot.imageHeight = height;
    return Note("ImageAcceptedSize");
}
Builder& Builder::DeepLinksAllowed(bool allowed) {
    slot.deepLinksAllowed = allowed;
    return Note("DeepLinksAllowed");
}
Builder& Builder::AdCount(int32_t count) {
    // A negative count is kept as given; LoadExpressBanner turns it into 0 when it creates the
    // ads.
    slot.adCount = count;
    return Note("AdCount");
}
Builder& Builder::Orientation(PangolinOrientation orientation) {
    slot.orientation = orientation;
    return Note("Orientation");
}
Builder& Builder::RewardName(std::string name) {
    slot.rewardName = std::move(name);
    return Note("RewardName");
}
Builder& Builder::RewardAmount(int32_t amount) {
    slot.rewardAmount = amount;
    return Note("RewardAmount");
}
Builder& Builder::UserId(std::string id) {
    slot.userId = std::move(id);
    return Note("UserId");
}
Builder& Builder::MediaExtra(std::string extra) {
    slot.mediaExtra = std::move(extra);
    return Note("MediaExtra");
}

}  // namespace Platform::Services
