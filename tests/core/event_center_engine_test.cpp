// A listener that fails stops its broadcast; the engine, which called the broadcasting component, logs
// the failure with the object's name and goes on with the frame.
#include <stdexcept>

#include "core/event_center.h"
#include "support/engine_fixture.h"

using namespace Platform;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

class Announcer : public Component {
public:
    void Update() override {
        EventCenter::Broadcast(EventTypeGame::GameOver);
        TestSupport::Journal().push_back("after broadcast");  // never reached
    }
};

class Listener : public Component {
public:
    explicit Listener(bool fails) : fails(fails) {}
    void Awake() override { EventCenter::AddListener(EventTypeGame::GameOver, EventCallback::Of(this, &Listener::OnGameOver)); }
    void OnDestroy() override {
        EventCenter::RemoveListener(EventTypeGame::GameOver, EventCallback::Of(this, &Listener::OnGameOver));
    }
    void OnGameOver(std::any) {
        TestSupport::Journal().push_back(fails ? "failing listener" : "later listener");
        if (fails) throw std::runtime_error("listener failed");
    }
    bool fails;
};

class EventCenterAtTheEngineBoundary : public TestSupport::EngineTest {};

}  // namespace

TEST_F(EventCenterAtTheEngineBoundary, FailureIsLoggedWithTheObjectAndTheFrameGoesOn) {
    LoadScene("S", [] {
        GameObject::Create("Listeners")->AddComponent<Listener>(true);
        GameObject::Create("Later")->AddComponent<Listener>(false);
        GameObject::Create("Announcer")->AddComponent<Announcer>();
        GameObject::Create("Bystander")->AddComponent<TestSupport::Recorder>("bystander");
    });
    EXPECT_EQ(TakeJournalWithout("Awake"),
              (std::vector<std::string>{"bystander.OnEnable", "bystander.Start", "failing listener",
                                        "bystander.Update"}));
    const auto logs = Log::TakeCaptured();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, LogLevel::Error);
    EXPECT_EQ(logs[0].text, "Announcer: listener failed");
}

namespace {

// Adds its listener when awakened and never removes it.
class Forgetful : public Component {
public:
    void Awake() override { EventCenter::AddListener(EventTypeGame::UpdateLevel, EventCallback::Of(this, &Forgetful::On)); }
    void On(std::any) { TestSupport::Journal().push_back(gameObject()->name); }
};

// Broadcasts from its own destruction, as a component that announces its end would.
class LastWord : public Component {
public:
    void OnDestroy() override { EventCenter::Broadcast(EventTypeGame::UpdateLevel); }
};

}  // namespace

TEST_F(EventCenterAtTheEngineBoundary, AComponentThatForgetsToRemoveItsListenerIsNeverCalledOnceDestroyed) {
    GameObject* forgetful = nullptr;
    LoadScene("S", [&] {
        forgetful = GameObject::Create("Forgetful");
        forgetful->AddComponent<Forgetful>();
        GameObject::Create("Kept")->AddComponent<Forgetful>();
    });
    EventCenter::Broadcast(EventTypeGame::UpdateLevel);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Forgetful", "Kept"}));

    // Destroyed together with a later component that broadcasts from its OnDestroy: the forgetful one
    // has been destroyed first and hears nothing.
    forgetful->AddComponent<LastWord>();
    GameObject::Destroy(forgetful);
    Tick();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Kept"}));
    EventCenter::Broadcast(EventTypeGame::UpdateLevel);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateLevel), 1u);

    // The last one goes too: the list empties, the entry stays.
    LoadScene("Empty", [] {});
    EXPECT_TRUE(EventCenter::HasEntryForTests(EventTypeGame::UpdateLevel));
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateLevel), 0u);
}
