#pragma once
// What an ad request asks the Pangolin SDK for: a slot, built step by step. The stand-in keeps every
// value and the order of the builder's calls, so a request can be checked exactly as it was made.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Services {

enum class PangolinOrientation { Vertical, Horizontal };

struct PangolinAdSlot {
    std::string slotId;
    float expressViewWidth = 0.0f;  // density-independent pixels
    float expressViewHeight = 0.0f;
    int32_t imageWidth = 0;  // pixels
    int32_t imageHeight = 0;
    bool deepLinksAllowed = false;
    int32_t adCount = 1;
    PangolinOrientation orientation = PangolinOrientation::Vertical;
    std::string rewardName;
    int32_t rewardAmount = 0;
    std::string userId;
    std::string mediaExtra;
    // The builder's setters in the order they were called ("SlotId", "ImageAcceptedSize", ...).
    std::vector<std::string> calls;

    class Builder;
};

class PangolinAdSlot::Builder {
public:
    Builder& SlotId(std::string id);
    Builder& ExpressViewAcceptedSize(float width, float height);
    Builder& ImageAcceptedSize(int32_t width, int32_t height);
    Builder& DeepLinksAllowed(bool allowed);
    Builder& AdCount(int32_t count);
    Builder& Orientation(PangolinOrientation orientation);
    Builder& RewardName(std::string name);
    Builder& RewardAmount(int32_t amount);
    Builder& UserId(std::string id);
    Builder& MediaExtra(std::string extra);
    PangolinAdSlot Build() const { return slot; }

private:
    Builder& Note(const char* call);
    PangolinAdSlot slot;
};

}  // namespace Platform::Services
