#pragma once
// Stand-in for an AdMob native advertisement of the unified format: the assets a view displays (image
// textures, headline, body, call to action, the ad-choices logo, the advertiser, which may be empty) and
// the registrations by which the view tells the SDK which of its objects show which asset. Each
// registration answers whether the SDK took the object (RegisterImages: how many objects it took); a
// test can make one of them refuse. Used on the main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace Platform {
class GameObject;
}

namespace Platform::Services {

enum class NativeAdRegistration { Images, HeadlineText, BodyText, CallToAction, AdChoicesLogo, AdvertiserText };

// The SDK's name of the registration: "RegisterImages", "RegisterHeadlineText", "RegisterBodyText",
// "RegisterCallToAction", "RegisterAdChoicesLogo", "RegisterAdvertiserText".
std::string_view RegistrationName(NativeAdRegistration registration);

// What a native advertisement carries.
struct NativeAdContent {
    std::vector<std::shared_ptr<const Texture>> imageTextures;
    std::string headline;
    std::string body;
    std::string callToAction;
    std::shared_ptr<const Texture> adChoicesLogo;
    std::string advertiser;  // empty when the advertisement names none

    // The advertisement the simulated network serves: small generated pictures and fixed texts.
    static NativeAdContent Sample();
};

class UnifiedNativeAd {
public:
    explicit UnifiedNativeAd(NativeAdContent content);
    static std::shared_ptr<UnifiedNativeAd> Create(NativeAdContent content = NativeAdContent::Sample());

    const std::vector<std::shared_ptr<const Texture>>& GetImageTextures() const { return assets.imageTextures; }
    const std::string& GetHeadlineText() const { return assets.headline; }
    const std::string& GetBodyText() const { return assets.body; }
    const std::string& GetCallToActionText() const { return assets.callToAction; }
    std::shared_ptr<const Texture> GetAdChoicesLogoTexture() const { return assets.adChoicesLogo; }
    const std::string& GetAdvertiserText() const { return assets.advertiser; }

    int RegisterImages(const std::vector<GameObject*>& imageObjects);
    bool RegisterHeadlineText(GameObject* object);
    bool RegisterBodyText(GameObject* object);
    bool RegisterCallToAction(GameObject* object);
    bool RegisterAdChoicesLogo(GameObject* object);
    bool RegisterAdvertiserText(GameObject* object);

    void Destroy();
    bool destroyed() const { return isDestroyed; }

    // Makes the given registration refuse from now on.
    void FailRegistration(NativeAdRegistration registration);
    // What was registered (nullptr / empty when nothing was).
    GameObject* Registered(NativeAdRegistration registration) const;
    const std::vector<GameObject*>& RegisteredImages() const { return images; }

private:
    bool Register(NativeAdRegistration registration, GameObject* object);

    static constexpr int kRegistrations = 6;

    NativeAdContent assets;
    std::vector<GameObject*> images;
    GameObject* registered[kRegistrations] = {};
    bool refuses[kRegistrations] = {};
    bool isDestroyed = false;
};

}  // namespace Platform::Services
