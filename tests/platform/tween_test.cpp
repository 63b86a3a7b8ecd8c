#include "platform/tween.h"

#include <glm/gtc/epsilon.hpp>

#include "support/engine_fixture.h"

using namespace Platform;

namespace {

class Listener : public Component {
public:
    int completions = 0;
    std::vector<float> steps;
    void Done() { ++completions; }
    void Step(float v) { steps.push_back(v); }
};

class TweenTest : public TestSupport::EngineTest {
protected:
    Listener* listener = nullptr;
    GameObject* mover = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        listener = GameObject::Create("Listener")->AddComponent<Listener>();
        mover = GameObject::Create("Mover");
    }
};

}  // namespace

TEST(Ease, OutExpoIsExactlyOneAtTheEnd) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutExpo, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutExpo, 0.5f), 1.0f - std::pow(2.0f, -5.0f));
    EXPECT_EQ(Evaluate(Ease::OutExpo, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
}

TEST_F(TweenTest, MoveReachesTargetAndCompletesOnce) {
    Tweens::Move(mover->transform(), {6, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete(listener, &Listener::Done);
    Tick(15);
    EXPECT_NEAR(mover->transform()->position().x, 3.0f, 1e-4f);
    Tick(15);
    EXPECT_EQ(mover->transform()->position().x, 6.0f);
    EXPECT_EQ(listener->completions, 1);
    Tick(10);
    EXPECT_EQ(listener->completions, 1);
}

TEST_F(TweenTest, NewMoveKillsRunningMoveWithoutItsCompletion) {
    auto& first = Tweens::Move(mover->transform(), {10, 0, 0}, 1.0).OnComplete(listener, &Listener::Done);
    const uint64_t firstId = first.id();
    Tick(5);
    Tweens::Move(mover->transform(), {0, 0, 5}, 0.2).SetLookAt({0, 0, 100});
    EXPECT_FALSE(Tweens::IsActive(firstId));
    Tick(60);
    EXPECT_EQ(listener->completions, 0);
    EXPECT_EQ(mover->transform()->position().z, 5.0f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mover->transform()->forward(), glm::vec3(0, 0, 1), 1e-4f)));
}

TEST_F(TweenTest, ZeroDurationEndsInTheFrameItStarts) {
    Tweens::Float(2, 7, 0).OnStep(listener, &Listener::Step).OnComplete(listener, &Listener::Done);
    Tick();
    EXPECT_EQ(listener->steps, std::vector<float>{7});
    EXPECT_EQ(listener->completions, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    auto* other = GameObject::Create("Other");
    Tweens::Scale(mover->transform(), {3, 3, 3}, 0.5);
    Tweens::Scale(other->transform(), {3, 3, 3}, 0.5).SetUnscaled();
    Time::timeScale = 0;
    Tick(60);
    EXPECT_EQ(mover->transform()->localScale.x, 1.0f);
    EXPECT_EQ(other->transform()->localScale.x, 3.0f);
    Time::timeScale = 1;
}

TEST_F(TweenTest, CompletionOfDestroyedReceiverIsDroppedAndDestroyedTargetEndsTween) {
    Tweens::Float(0, 1, 0.1).OnStep(listener, &Listener::Step).OnComplete(listener, &Listener::Done);
    Tweens::Move(mover->transform(), {1, 1, 1}, 0.1);
    GameObject::Destroy(listener->gameObject());
    GameObject::Destroy(mover);
    Tick(20);  // under the sanitizer build a stale call would be a use-after-free
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Every length the scenes give their tweens (the runner's 0.4f dash, a page step's 0.3 s slide, a level
// button's 0.3f fade) ends after exactly its length in frames, at 60 and at 50 frames a second, whether
// it was written in single or double precision.
TEST_F(TweenTest, EveryLengthEndsAfterExactlyItsFrames) {
    struct Case { double length; double dt; int frames; };
    const Case cases[] = {
        {0.4f, 1.0 / 60, 24}, {0.4f, 0.02, 20}, {0.3, 1.0 / 60, 18}, {0.3, 0.02, 15},
        {0.3f, 1.0 / 60, 18}, {0.3f, 0.02, 15}, {0.5, 1.0 / 60, 30}, {0.5, 0.02, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at " << c.dt << " s a frame");
        listener->completions = 0;
        Tweens::Move(mover->transform(), {1, 0, 0}, c.length).OnComplete(listener, &Listener::Done);
        // Made between frames: the next frame is its first step.
        Tick(c.frames - 1, c.dt);
        EXPECT_EQ(listener->completions, 0);
        Tick(1, c.dt);
        EXPECT_EQ(listener->completions, 1);
        mover->transform()->SetPosition({0, 0, 0});
    }
}
