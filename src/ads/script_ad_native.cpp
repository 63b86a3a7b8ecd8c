#include "ads/script_ad_native.h"

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "platform/box_collider.h"
#include "platform/log.h"
#include "platform/raw_image.h"
#include "platform/text.h"

namespace Script::Game::UI {
namespace {

using Platform::Services::NativeAdRegistration;
using Platform::Services::UnifiedNativeAd;

// A child of the panel by name; a missing one is reported and skipped, never a crash.
Platform::GameObject* Child(Platform::Component* view, const char* name) {
    Platform::Transform* child = view->transform()->Find(name);
    if (!child) {
        Platform::Log::Error(std::string("native ad view: no child \"") + name + "\"");
        return nullptr;
    }
    // The SDK takes a click on the child as a click on the advertisement: it needs a click area. A view
    // filled again reuses the one it has.
    if (!child->gameObject()->GetComponent<Platform::BoxCollider>())
        child->gameObject()->AddComponent<Platform::BoxCollider>();
    return child->gameObject();
}

void SetText(Platform::GameObject* object, const std::string& text) {
    if (auto* label = object->GetComponent<Platform::Text>()) label->SetText(text);
}

void SetTexture(Platform::GameObject* object, std::shared_ptr<const Platform::Texture> texture) {
    if (auto* picture = object->GetComponent<Platform::RawImage>()) picture->texture = std::move(texture);
}

void ReportIfRefused(bool registered, NativeAdRegistration registration) {
    if (!registered)
        Platform::Log::Info("AdMob高级原生广告" + std::string(Platform::Services::RegistrationName(registration)) + "注册失败");
}

}  // namespace

void ScriptAdNative::OnEnable() { AskForAdvertisement(); }

void ScriptAdNative::AskForAdvertisement() {
    if (!_unifiedNativeAdShow) return;
    _unifiedNativeAdShow = false;
    auto* ads = Script::AD::AdManager::GetInstance();
    if (ads->IsNativeAdLoaded()) {
        ads->GetNativeAd(Script::AD::NativeAdCallback::Of(this, &ScriptAdNative::BuildAdMobNativeAd));
    } else {
        gameObject()->SetActive(false);
    }
}

void ScriptAdNative::OnDisable() {
    _unifiedNativeAdShow = false;
    Script::AD::AdManager::GetInstance()->DestroyNativeAd();
}

void ScriptAdNative::BuildAdMobNativeAd(std::shared_ptr<UnifiedNativeAd> unifiedNativeAd) {
    if (!unifiedNativeAd) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    UnifiedNativeAd& ad = *unifiedNativeAd;

    if (auto* picture = Child(this, "RawImage_DaTu")) {
        const auto& textures = ad.GetImageTextures();
        if (textures.empty()) Platform::Log::Error("native ad view: the advertisement carries no picture");
        else SetTexture(picture, textures.front());
        ad.RegisterImages({picture});  // answers how many it took; the view does not need it
    }
    if (auto* headline = Child(this, "Text_TiMu")) {
        SetText(headline, ad.GetHeadlineText());
        ReportIfRefused(ad.RegisterHeadlineText(headline), NativeAdRegistration::HeadlineText);
    }
    if (auto* body = Child(this, "Text_NeiRong")) {
        SetText(body, ad.GetBodyText());
        ReportIfRefused(ad.RegisterBodyText(body), NativeAdRegistration::BodyText);
    }
    if (auto* action = Child(this, "Text_Button")) {
        SetText(action, ad.GetCallToActionText());
        ReportIfRefused(ad.RegisterCallToAction(action), NativeAdRegistration::CallToAction);
    }
    if (auto* logo = Child(this, "RawImage_JIanTou")) {
        SetTexture(logo, ad.GetAdChoicesLogoTexture());
        ReportIfRefused(ad.RegisterAdChoicesLogo(logo), NativeAdRegistration::AdChoicesLogo);
    }
    if (ad.GetAdvertiserText().empty()) return;
    if (auto* advertiser = Child(this, "Text_WangZhi")) {
        SetText(advertiser, ad.GetAdvertiserText());
        ReportIfRefused(ad.RegisterAdvertiserText(advertiser), NativeAdRegistration::AdvertiserText);
    }
}

}  // namespace Script::Game::UI
