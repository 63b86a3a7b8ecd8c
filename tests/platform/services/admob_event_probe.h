#pragma once
// Listens to AdMob stand-in events the way a game must: the handler runs on the SDK's thread and only
// queues a note to the main thread, which records the event with the frame it arrived in and whether it
// was raised off the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/game_object.h"
#include "platform/main_thread.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/admob_mobile_ads.h"
#include "platform/time.h"
#include "platform/worker.h"
#include "support/engine_fixture.h"

namespace TestSupport {

class AdMobEventProbe {
public:
    struct Seen {
        std::string event;  // "OnAdFailedToLoad: No fill" for events with a message
        int64_t frame;
        bool raisedOffMain;
    };

    template <class... Args>
    std::function<void(Args...)> Handler(std::string name) {
        return [this, name](Args... args) {
            std::string text = name;
            if constexpr (sizeof...(Args) == 1 && (std::is_same_v<Args, std::string> && ...))
                text += (": " + ... + args);
            const bool off = std::this_thread::get_id() != mainThread;
            Platform::MainThread::Post([this, text, off] { seen.push_back({text, Platform::Time::frameCount, off}); });
        };
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& s : seen) out.push_back(s.event);
        return out;
    }

    std::vector<Seen> seen;  // main thread only

private:
    const std::thread::id mainThread = std::this_thread::get_id();
};

// A fresh process (engine, ad simulation, AdMob stand-in) for every test.
class AdMobStandInTest : public EngineTest {
protected:
    // Ticks until `done` holds; false when it did not within `limit` ticks.
    static bool TickUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
};

// For full-screen ads: quick loads, a short advertisement, and a scene whose Update would show up in the
// journal if a game frame ran behind the advertisement.
class AdMobFullScreenAdTest : public AdMobStandInTest {
protected:
    void SetUp() override {
        AdMobStandInTest::SetUp();
        Platform::Services::AdSimulation::latency = 0.0;
        Platform::Services::AdSimulation::length = 0.25;
        LoadScene("S", [] { Platform::GameObject::Create("Game")->AddComponent<Recorder>("game"); });
        TakeJournal();
    }

    // Runs `show` and lets the advertisement run out; checks that no game frame ran meanwhile, then runs
    // the first game frame after it and answers the events that arrived, checking they all came in that
    // frame and were raised off the main thread.
    std::vector<std::string> ShowAndCollect(AdMobEventProbe& probe, const std::function<void()>& show) {
        using Platform::Services::AdSimulation;
        probe.seen.clear();
        TakeJournal();
        const int64_t frame = Platform::Time::frameCount;
        show();
        EXPECT_TRUE(AdSimulation::Showing());
        int paused = 0;
        while (AdSimulation::Showing() && paused < 1000) {
            Tick();
            ++paused;
        }
        EXPECT_EQ(paused, 15);  // 0.25 s at 60 ticks a second
        EXPECT_EQ(Platform::Time::frameCount, frame) << "a game frame ran behind the advertisement";
        EXPECT_TRUE(TakeJournal().empty()) << "a component was updated behind the advertisement";
        EXPECT_TRUE(probe.seen.empty());
        Tick();
        for (const auto& seen : probe.seen) {
            EXPECT_EQ(seen.frame, frame + 1) << seen.event;
            EXPECT_TRUE(seen.raisedOffMain) << seen.event;
        }
        TakeJournal();
        return probe.Names();
    }
};

}  // namespace TestSupport
