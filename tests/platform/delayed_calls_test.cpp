#include "platform/delayed_calls.h"

#include "support/engine_fixture.h"

using namespace Platform;
using TestSupport::Recorder;

namespace {

class DelayedCallsTest : public TestSupport::EngineTest {
protected:
    Recorder* MakeRecorder(const std::string& tag) {
        auto* r = GameObject::Create(tag)->AddComponent<Recorder>(tag);
        TakeJournal();
        return r;
    }
    int Pings() {
        int n = 0;
        for (auto& e : TakeJournal())
            if (e.find(".Ping") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(DelayedCallsTest, CallOf266SecondsAt60FpsRunsIn160thFrameAfterScheduling) {
    auto* r = MakeRecorder("r");
    Tick();  // the scheduling frame
    Invoke(r, &Recorder::Ping, 2.66);
    for (int frame = 1; frame < 160; ++frame) {
        Tick();
        ASSERT_EQ(Pings(), 0) << "ran early, in frame " << frame;
    }
    Tick();
    EXPECT_EQ(Pings(), 1);
}

TEST_F(DelayedCallsTest, TimeScaleZeroFreezesCallsAndRepeatedSchedulesAllRun) {
    auto* r = MakeRecorder("r");
    Invoke(r, &Recorder::Ping, 0.5);
    Invoke(r, &Recorder::Ping, 0.5);
    Time::timeScale = 0;
    Tick(120);
    EXPECT_EQ(Pings(), 0);
    Time::timeScale = 1;
    Tick(31);
    EXPECT_EQ(Pings(), 2);
}

TEST_F(DelayedCallsTest, RunsWhileReceiverInactiveButIsDroppedOnceItIsDestroyed) {
    auto* sleeper = MakeRecorder("sleeper");
    auto* doomed = MakeRecorder("doomed");
    Invoke(sleeper, &Recorder::Ping, 0.1);
    Invoke(doomed, &Recorder::Ping, 0.1);
    sleeper->gameObject()->SetActive(false);
    GameObject::Destroy(doomed->gameObject());
    Tick(10);
    // The doomed component still lives through the frame in which it was destroyed.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sleeper.OnDisable", "doomed.Start", "doomed.Update",
                                                       "doomed.OnDisable", "doomed.OnDestroy", "sleeper.Ping"}));
    EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
}
