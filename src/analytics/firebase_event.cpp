#include "analytics/firebase_event.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/player_prefs.h"
#include "platform/services/firebase_analytics.h"
#include "platform/process_state.h"

namespace Script::FirebaseEvent {

using Platform::PlayerPrefs;
using Platform::Services::FirebaseAnalytics;

std::atomic<FirebaseEvent*> FirebaseEvent::_firebaseEvent{nullptr};
std::mutex FirebaseEvent::Locker;

namespace {

const std::string kLevelParam = "关卡";
const std::string kTimesParam = "次数";
const std::string kRewardCountKey = "WatchRewardCount";
const std::string kInterstitialCountKey = "WatchInterstitialCount";

// The tier that watch number n reports, or nullptr when n reports nothing.
const char* TierOf(int64_t n) {
    if (n == 1) return "1次";
    if (n == 3) return "3次";
    if (n == 6) return "6次";
    if (n == 10) return "10次";
    if (n >= 11) return "大于10次";
    return nullptr;
}

}  // namespace

FirebaseEvent* FirebaseEvent::GetInstance() {
    FirebaseEvent* instance = _firebaseEvent.load();
    if (instance == nullptr) {
        std::lock_guard<std::mutex> lock(Locker);
        instance = _firebaseEvent.load();
        if (instance == nullptr) {
            instance = new FirebaseEvent();
            _firebaseEvent.store(instance);
        }
    }
    return instance;
}

void FirebaseEvent::SetFirebaseCanUse(bool result) { _isFirebaseCanUse.store(result); }

void FirebaseEvent::Send(const std::string& name) {
    if (!_isFirebaseCanUse.load()) return;
    FirebaseAnalytics::LogEvent(name);
}

void FirebaseEvent::Send(const std::string& name, const std::string& parameterName, const std::string& value) {
    if (!_isFirebaseCanUse.load()) return;
    FirebaseAnalytics::LogEvent(name, parameterName, value);
}

void FirebaseEvent::EventTutorialBegin() { Send(PrefixProcess + "开始新手教学"); }
void FirebaseEvent::EventTutorialComplete() { Send(PrefixProcess + "打通新手教学"); }
void FirebaseEvent::EventUnlockSpace(const std::string& spaceNum) { Send(PrefixProcess + "解锁空间" + spaceNum); }
void FirebaseEvent::EventSpaceComplete(const std::string& spaceNum) { Send(PrefixProcess + "打通空间" + spaceNum); }
void FirebaseEvent::EventSpaceAndLevelComplete(const std::string& num) {
    Send(PrefixRanking + "完成关卡", kLevelParam, num);
}
void FirebaseEvent::EventSpaceDie(const std::string& num) { Send(PrefixRanking + "关卡死亡次数", kLevelParam, num); }
void FirebaseEvent::EventWatchRewardAd() { Send(PrefixCount + "点击激励视频得心按钮次数"); }

void FirebaseEvent::EventRewardHeartSuccess() {
    if (!_isFirebaseCanUse.load()) return;
    FirebaseAnalytics::LogEvent(PrefixCount + "激励广告成功给予奖励心次数");
    EventWatchRewardCount();
}

void FirebaseEvent::EventReviveByHeart() { Send(PrefixCount + "用心复活次数"); }
void FirebaseEvent::EventReviveByAd() { Send(PrefixCount + "用广告复活次数"); }

void FirebaseEvent::EventWatchRewardCount() {
    CountWatch(kRewardCountKey, PrefixCount + "成功观看激励视频次数分层统计");
}

void FirebaseEvent::EventWatchInterstitialCount() {
    CountWatch(kInterstitialCountKey, PrefixCount + "成功观看插屏广告次数分层统计");
}

void FirebaseEvent::CountWatch(const std::string& key, const std::string& eventName) {
    // A corrupt store could hold the largest integer; the count then stays there rather than wrap.
    const int64_t n = static_cast<int64_t>(PlayerPrefs::GetInt(key, 0)) + 1;
    if (const char* tier = TierOf(n)) FirebaseAnalytics::LogEvent(eventName, kTimesParam, tier);
    PlayerPrefs::SetInt(key, static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max())));
}

void FirebaseEvent::ResetForTests() {
    std::lock_guard<std::mutex> lock(Locker);
    delete _firebaseEvent.exchange(nullptr);
}

}  // namespace Script::FirebaseEvent

namespace {
const Platform::ProcessState::SignUp kProcessState{"FirebaseEvent", Platform::ProcessState::Order::Game, &Script::FirebaseEvent::FirebaseEvent::ResetForTests};
}  // namespace
