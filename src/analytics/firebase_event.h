#pragma once
// The game's one gateway to analytics. Each reportable moment has its method with a fixed event name;
// events are sent only once Firebase has reported itself ready (earlier ones are dropped, nothing is
// queued), except the interstitial watch counter. The two watch counters keep a stored count and
// report at the 1st, 3rd, 6th, 10th and every watch past the 10th.
#include <atomic>
#include <mutex>
#include <string>

namespace Script::FirebaseEvent {

class FirebaseEvent {
public:
    // Created on first call, under a lock, from any thread.
    static FirebaseEvent* GetInstance();

    // The ready flag; set from the dependency check's callback, possibly on a worker thread.
    void SetFirebaseCanUse(bool result);
    bool IsFirebaseCanUse() const { return _isFirebaseCanUse.load(); }

    static inline const std::string PrefixProcess = "自_流程_";  // progress milestones
    static inline const std::string PrefixCount = "自_数量_";    // counts
    static inline const std::string PrefixRanking = "自_排行_";  // per-level figures

    void EventTutorialBegin();
    void EventTutorialComplete();
    void EventUnlockSpace(const std::string& spaceNum);
    void EventSpaceComplete(const std::string& spaceNum);
    void EventSpaceAndLevelComplete(const std::string& num);
    void EventSpaceDie(const std::string& num);
    void EventWatchRewardAd();
    void EventRewardHeartSuccess();
    void EventReviveByHeart();
    void EventReviveByAd();
    void EventWatchRewardCount();
    void EventWatchInterstitialCount();

    // Drops the instance (tests only; no other thread may hold it then).
    static void ResetForTests();

private:
    FirebaseEvent() = default;

    void Send(const std::string& name);
    void Send(const std::string& name, const std::string& parameterName, const std::string& value);
    // One tiered watch counter: counts the watch under `key` and reports it when it reaches a tier.
    static void CountWatch(const std::string& key, const std::string& eventName);

    static std::atomic<FirebaseEvent*> _firebaseEvent;
    static std::mutex Locker;

    std::atomic<bool> _isFirebaseCanUse{false};
};

}  // namespace Script::FirebaseEvent
