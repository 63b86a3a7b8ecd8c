// The engine's pause source and service clock, on their own: the engine knows no advertisement, it
// asks what start-up installed.
#include <vector>

#include "app/startup/game_setup.h"
#include "platform/engine.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

class EnginePauseTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        App::GameSetup::ConnectLayers();  // the game's own source and clock for the tests that follow
    }
};

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

TEST_F(EnginePauseTest, WhileTheSourceHoldsTheGameNoFrameRunsAndTheClockStandsStill) {
    std::vector<double> asked;
    std::vector<double> clock;
    bool hold = false;
    Engine::SetPauseSource([&](double dt) {
        asked.push_back(dt);
        return hold;
    });
    Engine::SetStage(Engine::Stage::ServiceClock, [&] { clock.push_back(Time::preciseUnscaledDeltaTime); });
    Counter* counter = nullptr;
    LoadScene("Room", [&] { counter = GameObject::Create("Counter")->AddComponent<Counter>(); });
    const int64_t frame = Time::frameCount;
    const double time = Time::unscaledTime;
    asked.clear();
    clock.clear();

    hold = true;
    Tick(3, 0.25);
    EXPECT_EQ(asked, (std::vector<double>{0.25, 0.25, 0.25}));  // asked every tick, with its seconds
    EXPECT_TRUE(clock.empty());  // the source counts a held tick on its own clock, not the frame's
    EXPECT_EQ(Time::frameCount, frame);
    EXPECT_EQ(Time::unscaledTime, time);
    EXPECT_EQ(counter->updates, 1);

    hold = false;
    Tick(1, 0.5);
    EXPECT_EQ(clock, (std::vector<double>{0.5}));
    EXPECT_EQ(Time::frameCount, frame + 1);
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(EnginePauseTest, WithoutASourceTheGameIsNeverHeld) {
    Engine::SetPauseSource(nullptr);
    Engine::SetStage(Engine::Stage::ServiceClock, nullptr);
    Counter* counter = nullptr;
    LoadScene("Room", [&] { counter = GameObject::Create("Counter")->AddComponent<Counter>(); });
    Tick(2);
    EXPECT_EQ(counter->updates, 3);
}
