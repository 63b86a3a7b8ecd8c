#include "platform/animation.h"

#include "platform/time.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class AnimationTest : public TestSupport::UIWorld {};

std::vector<std::string>& Ends() {
    static std::vector<std::string> ends;
    return ends;
}

struct EndReceiver : Component {
    std::string tag;
    void OnEnd() { Ends().push_back(tag + "@" + std::to_string(Time::frameCount)); }
    void HideSelf() {
        OnEnd();
        gameObject()->SetActive(false);  // as the heart animation's receiver does
    }
};

Animation* MakeClip(const std::string& tag, double length, bool unscaled, bool active = true) {
    auto* o = GameObject::Create(tag);
    o->SetActive(active);
    auto* clip = o->AddComponent<Animation>();
    clip->length = length;
    clip->unscaledTime = unscaled;
    auto* r = o->AddComponent<EndReceiver>();
    r->tag = tag;
    clip->SetEndEvent(r, &EndReceiver::OnEnd);
    return clip;
}

TEST_F(AnimationTest, EndsOnceOnItsOwnTimeMode) {
    Ends().clear();
    // Played at creation (frame 0); time counts from frame 1, 0.1 s a frame.
    const struct {
        const char* tag;
        bool unscaled;
        float timeScale;
        double length;
        const char* end;  // nullptr: never
    } cases[] = {
        {"unscaled-frozen", true, 0.0f, 0.5, "unscaled-frozen@5"},
        {"scaled", false, 1.0f, 0.5, "scaled@5"},
        {"scaled-half", false, 0.5f, 0.5, "scaled-half@10"},
        {"scaled-frozen", false, 0.0f, 0.5, nullptr},
        {"instant", false, 0.0f, 0.0, "instant@1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TestSupport::FreshProcess();
        Ends().clear();
        Animation* clip = MakeClip(c.tag, c.length, c.unscaled);
        Time::timeScale = c.timeScale;
        EXPECT_TRUE(clip->isPlaying());
        Tick(30, 0.1);
        if (c.end) EXPECT_EQ(Ends(), (std::vector<std::string>{c.end}));
        else EXPECT_TRUE(Ends().empty());
        EXPECT_EQ(clip->isPlaying(), c.end == nullptr);
    }
}

TEST_F(AnimationTest, PlaysFromTheStartOnEachActivationAndStopsWhenHidden) {
    Ends().clear();
    Animation* clip = MakeClip("heart", 0.5, true, false);
    EXPECT_FALSE(clip->isPlaying());
    Tick(10, 0.1);
    EXPECT_TRUE(Ends().empty());  // hidden: never started

    clip->gameObject()->SetActive(true);  // between frames 10 and 11
    Tick(3, 0.1);
    clip->gameObject()->SetActive(false);  // stopped at 0.3 s: no end event
    EXPECT_FALSE(clip->isPlaying());
    Tick(10, 0.1);
    clip->gameObject()->SetActive(true);  // after frame 23: the new play counts from frame 24
    Tick(10, 0.1);
    EXPECT_EQ(Ends(), (std::vector<std::string>{"heart@28"}));

    // Play() restarts a running clip; a receiver hiding its own object in the end event is fine.
    auto* r = clip->GetComponent<EndReceiver>();
    clip->SetEndEvent(r, &EndReceiver::HideSelf);
    clip->Play();
    Tick(2, 0.1);
    clip->Play();
    Tick(10, 0.1);
    EXPECT_EQ(Ends(), (std::vector<std::string>{"heart@28", "heart@40"}));
    EXPECT_FALSE(clip->gameObject()->activeSelf());
}

TEST_F(AnimationTest, SameFrameEndsInCreationOrderAndGoneReceiversAreSkipped) {
    Ends().clear();
    MakeClip("first", 0.2, false);
    Animation* second = MakeClip("second", 0.2, false);
    MakeClip("third", 0.2, false);
    // The end method's receiver lives elsewhere and is destroyed before the end.
    auto* elsewhere = GameObject::Create("elsewhere")->AddComponent<EndReceiver>();
    elsewhere->tag = "elsewhere";
    second->SetEndEvent(elsewhere, &EndReceiver::OnEnd);
    GameObject::Destroy(elsewhere->gameObject());
    Tick(2, 0.1);
    EXPECT_EQ(Ends(), (std::vector<std::string>{"first@2", "third@2"}));
    EXPECT_FALSE(second->isPlaying());
}

}  // namespace
