#pragma once
// What the Pangolin SDK stand-in reports back: the listener interfaces the adapter implements. The SDK
// never calls a listener directly from the request: every call is queued to the main thread and runs in
// a later frame's event step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Services {

class PangolinExpressAd;
class PangolinRewardVideoAd;
class PangolinFullScreenVideoAd;

using PangolinExpressAdPtr = std::shared_ptr<PangolinExpressAd>;
using PangolinRewardVideoAdPtr = std::shared_ptr<PangolinRewardVideoAd>;
using PangolinFullScreenVideoAdPtr = std::shared_ptr<PangolinFullScreenVideoAd>;

// The answer to an express (template-rendered) ad request.
class PangolinExpressAdLoadListener {
public:
    virtual ~PangolinExpressAdLoadListener() = default;
    virtual void OnError(int32_t code, const std::string& message) = 0;
    virtual void OnExpressAdLoad(const std::vector<PangolinExpressAdPtr>& ads) = 0;
};

// What happens to an express ad once it is on screen.
class PangolinExpressAdInteractionListener {
public:
    virtual ~PangolinExpressAdInteractionListener() = default;
    virtual void OnAdViewRenderSucc(const PangolinExpressAdPtr& ad, float width, float height) = 0;
    virtual void OnAdViewRenderError(const PangolinExpressAdPtr& ad, int32_t code, const std::string& message) = 0;
    virtual void OnAdShow(const PangolinExpressAdPtr& ad) = 0;
    virtual void OnAdClicked(const PangolinExpressAdPtr& ad) = 0;
    virtual void OnAdClose(const PangolinExpressAdPtr& ad) = 0;
};

// The "not interested" dialog of an express ad.
class PangolinDislikeListener {
public:
    virtual ~PangolinDislikeListener() = default;
    virtual void OnSelected(int32_t position, const std::string& reason) = 0;
    virtual void OnCancel() = 0;
};

// The download of an app that an ad advertises.
class PangolinAppDownloadListener {
public:
    virtual ~PangolinAppDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadPaused(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFailed(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFinished(int64_t totalBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

// The answer to a full-screen video request.
class PangolinFullScreenVideoLoadListener {
public:
    virtual ~PangolinFullScreenVideoLoadListener() = default;
    virtual void OnError(int32_t code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(const PangolinFullScreenVideoAdPtr& ad) = 0;
    virtual void OnFullScreenVideoCached() = 0;
    virtual void OnExpressFullScreenVideoAdLoad(const PangolinFullScreenVideoAdPtr& ad) = 0;
};

// A full-screen video being played.
class PangolinFullScreenVideoInteractionListener {
public:
    virtual ~PangolinFullScreenVideoInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnVideoError() = 0;
};

// The answer to a rewarded video request.
class PangolinRewardVideoLoadListener {
public:
    virtual ~PangolinRewardVideoLoadListener() = default;
    virtual void OnError(int32_t code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(const PangolinRewardVideoAdPtr& ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnExpressRewardVideoAdLoad(const PangolinRewardVideoAdPtr& ad) = 0;
};

// A rewarded video being played.
class PangolinRewardVideoInteractionListener {
public:
    virtual ~PangolinRewardVideoInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int32_t rewardAmount, const std::string& rewardName) = 0;
};

// Download events a test (or a front-end's overlay) can raise on an ad that carries a download listener.
enum class PangolinDownloadEvent { Idle, Active, Paused, Failed, Finished, Installed };

}  // namespace Platform::Services
