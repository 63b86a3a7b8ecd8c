/*
 * Holds a native advertisement's assets and the scene objects a view has registered for them.
 * Single-object registrations go through Register, while RegisterImages takes a list; both check
 * the same refusal table and destroyed flag before changing anything, so a refused call leaves the
 * earlier registration in place. Objects are kept as raw pointers that this class never deletes.
 * Sample builds the default content from textures generated in memory.
 */
#include "platform/services/admob_native_ad.h"

#include "platform/services/admob_sdk_journal.h"

namespace Platform::Services {
namespace {

// The enumerators double as indexes into registered and refuses, so they must stay numbered from 0
// and below kRegistrations: Images is 0 and AdvertiserText is 5.
int IndexOf(NativeAdRegistration registration) { return static_cast<int>(registration); }

// A small picture: a diagonal blend between two colours, with a border so it reads as a picture.
std::shared_ptr<const Texture> MakeTexture(int width, int height, const uint8_t from[3], const uint8_t to[3],
                                           const std::string& path) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->path = path;
    texture->pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &texture->pixels[(static_cast<size_t>(y) * width + x) * 4];
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Runs from 0 at the top-left corner to 1 at the bottom-right: for 64 x 36 the divisor
            // is 98, which is 63 + 35. In a 1 x 1 picture it would be 0 / 0, but that pixel is
            // border and does not use it.
            const float t = static_cast<float>(x + y) / static_cast<float>(width + height - 2);
            // The difference is taken as int, so a channel can also fall: 140 to 60 at t = 0.5
            // gives 100.
            for (int c = 0; c < 3; ++c)
                p[c] = border ? 255 : static_cast<uint8_t>(from[c] + (to[c] - from[c]) * t);
            p[3] = 255;
        }
    return texture;
}

}  // namespace

std::string_view RegistrationName(NativeAdRegistration registration) {
    switch (registration) {
        case NativeAdRegistration::Images: return "RegisterImages";
        case NativeAdRegistration::HeadlineText: return "RegisterHeadlineText";
        case NativeAdRegistration::BodyText: return "RegisterBodyText";
        case NativeAdRegistration::CallToAction: return "RegisterCallToAction";
        case NativeAdRegistration::AdChoicesLogo: return "RegisterAdChoicesLogo";
        case NativeAdRegistration::AdvertiserText: return "RegisterAdvertiserText";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

NativeAdContent NativeAdContent::Sample() {
    static const uint8_t sky[3] = {70, 140, 230};
    static const uint8_t sea[3] = {20, 60, 120};
    static const uint8_t grey[3] = {200, 200, 200};
    static const uint8_t blue[3] = {0, 120, 200};
    NativeAdContent content;
    content.imageTextures = {MakeTexture(64, 36, sky, sea, "AdMob/native_image")};
    content.headline = "Quiz Masters";
    content.body = "Test your knowledge with a new question every day.";
    content.callToAction = "Install";
    content.adChoicesLogo = MakeTexture(16, 16, grey, blue, "AdMob/ad_choices");
    content.advertiser = "Sample Advertiser";
    return content;
}

UnifiedNativeAd::UnifiedNativeAd(NativeAdContent content) : assets(std::move(content)) {}

std::shared_ptr<UnifiedNativeAd> UnifiedNativeAd::Create(NativeAdContent content) {
    return std::make_shared<UnifiedNativeAd>(std::move(content));
}

int UnifiedNativeAd::RegisterImages(const std::vector<GameObject*>& imageObjects) {
    const int index = IndexOf(NativeAdRegistration::Images);
    if (isDestroyed || refuses[index]) return 0;
    images.clear();
    for (GameObject* object : imageObjects)
        if (object) images.push_back(object);
    // Registered(Images) answers with the first image object; an empty or all-null list clears the
    // earlier registration and returns 0.
    registered[index] = images.empty() ? nullptr : images.front();
    return static_cast<int>(images.size());
}

bool UnifiedNativeAd::Register(NativeAdRegistration registration, GameObject* object) {
    const int index = IndexOf(registration);
    // A null object is answered with false and does not clear what was registered before.
    if (isDestroyed || refuses[index] || !object) return false;
    registered[index] = object;
    return true;
}

bool UnifiedNativeAd::RegisterHeadlineText(GameObject* object) {
    return Register(NativeAdRegistration::HeadlineText, object);
}
bool UnifiedNativeAd::RegisterBodyText(GameObject* object) { return Register(NativeAdRegistration::BodyText, object); }
bool UnifiedNativeAd::RegisterCallToAction(GameObject* object) {
    return Register(NativeAdRegistration::CallToAction, object);
}
bool UnifiedNativeAd::RegisterAdChoicesLogo(GameObject* object) {
    return Register(NativeAdRegistration::AdChoicesLogo, object);
}
bool UnifiedNativeAd::RegisterAdvertiserText(GameObject* object) {
    return Register(NativeAdRegistration::AdvertiserText, object);
}

void UnifiedNativeAd::Destroy() {
    // Repeated calls write a single journal line. The assets and registrations stay readable
    // afterwards; only new registrations are refused.
    if (isDestroyed) return;
    isDestroyed = true;
    AdMobSdkJournal::Record("UnifiedNativeAd Destroy");
}

void UnifiedNativeAd::FailRegistration(NativeAdRegistration registration) { refuses[IndexOf(registration)] = true; }

GameObject* UnifiedNativeAd::Registered(NativeAdRegistration registration) const {
    return registered[IndexOf(registration)];
}

}  // namespace Platform::Services
