// The component lifecycle and the frame order, checked with components that record every step.
#include "platform/engine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace Platform;
using TestSupport::Recorder;
using Steps = std::vector<std::string>;

namespace {

class LifecycleTest : public TestSupport::EngineTest {};

// Activates another object from its Update, once.
class Activator : public Component {
public:
    GameObject* target = nullptr;
    bool fired = false;
    void Update() override {
        if (!fired && target) {
            fired = true;
            target->SetActive(true);
        }
    }
};

// Activates another object from its Start.
class StartActivator : public Component {
public:
    GameObject* target = nullptr;
    void Start() override { target->SetActive(true); }
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

}  // namespace

TEST_F(LifecycleTest, SceneLoadAwakensActiveComponentsInCreationOrderThenStartsBeforeUpdate) {
    LoadScene("S", [] {
        auto* a = GameObject::Create("A");
        auto* hidden = GameObject::Create("Hidden", a);
        hidden->AddComponent<Recorder>("hidden");
        hidden->SetActive(false);
        a->AddComponent<Recorder>("a");
        GameObject::Create("C")->AddComponent<Recorder>("c");
    });
    EXPECT_EQ(TakeJournal(), (Steps{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "a.Start", "c.Start",
                                    "a.Update", "c.Update"}));
    Tick();
    EXPECT_EQ(TakeJournal(), (Steps{"a.Update", "c.Update"}));
}

TEST_F(LifecycleTest, ActivationRunsInCreationOrderNotHierarchyOrder) {
    GameObject* parent = nullptr;
    LoadScene("S", [&] {
        parent = GameObject::Create("Parent");
        auto* child = GameObject::Create("Child", parent);
        child->AddComponent<Recorder>("child");  // created first
        parent->AddComponent<Recorder>("parent");
        parent->SetActive(false);
    });
    EXPECT_TRUE(TakeJournal().empty());
    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Steps{"child.Awake", "child.OnEnable", "parent.Awake", "parent.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(TakeJournal(), (Steps{"child.OnDisable", "parent.OnDisable"}));
    parent->SetActive(true);  // no second Awake
    EXPECT_EQ(TakeJournal(), (Steps{"child.OnEnable", "parent.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentActivatedDuringUpdateStartsInTheNextFrame) {
    GameObject* late = nullptr;
    LoadScene("S", [&] {
        auto* activator = GameObject::Create("Activator")->AddComponent<Activator>();
        late = GameObject::Create("Late");
        late->AddComponent<Recorder>("late");
        late->SetActive(false);
        activator->target = late;
    });
    EXPECT_EQ(TakeJournal(), (Steps{"late.Awake", "late.OnEnable"}));  // at once, inside Update
    Tick();
    EXPECT_EQ(TakeJournal(), (Steps{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, AComponentEnabledByAnotherOnesStartStartsInTheNextFrameWhateverTheCreationOrder) {
    for (const bool enabledFirst : {true, false}) {
        SCOPED_TRACE(enabledFirst ? "created before its activator" : "created after its activator");
        SetUp();  // a fresh process
        LoadScene("S", [&] {
            GameObject* late = nullptr;
            auto makeLate = [&] {
                late = GameObject::Create("Late");
                late->AddComponent<Recorder>("late");
                late->SetActive(false);
            };
            if (enabledFirst) makeLate();
            auto* activator = GameObject::Create("Activator")->AddComponent<StartActivator>();
            if (!enabledFirst) makeLate();
            activator->target = late;
        });
        EXPECT_EQ(TakeJournal(), (Steps{"late.Awake", "late.OnEnable"}));
        Tick();
        EXPECT_EQ(TakeJournal(), (Steps{"late.Start", "late.Update"}));
    }
}

TEST_F(LifecycleTest, DestructionIsDeferredDisablesFirstAndSkipsNeverAwakened) {
    GameObject* root = nullptr;
    LoadScene("S", [&] {
        root = GameObject::Create("Root");
        root->AddComponent<Recorder>("root");
        auto* asleep = GameObject::Create("Asleep", root);
        asleep->AddComponent<Recorder>("asleep");
        asleep->SetActive(false);
    });
    TakeJournal();
    GameObject::Destroy(root);
    EXPECT_TRUE(TakeJournal().empty());  // not before the end of the frame
    Tick();
    EXPECT_EQ(TakeJournal(), (Steps{"root.Update", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_EQ(Engine::liveObjectCount(), 0);
    Tick();
    EXPECT_TRUE(TakeJournal().empty());
}

// A whole scene is ordered by the engine's own list rather than by sorting; the order stays creation
// order, which here runs against the hierarchy, with a kept object's components left out in between.
TEST_F(LifecycleTest, AWholeSceneDisablesAndDestroysInCreationOrderAgainstTheHierarchy) {
    constexpr int kChildren = 120;
    GameObject* parent = nullptr;
    LoadScene("Big", [&] {
        parent = GameObject::Create("Parent");
        std::vector<GameObject*> children;
        for (int i = 0; i < kChildren; ++i) children.push_back(GameObject::Create("Child" + std::to_string(i), parent));
        for (int i = kChildren - 1; i >= 0; --i) {
            children[static_cast<size_t>(i)]->AddComponent<Recorder>("c" + std::to_string(i));
            if (i == kChildren / 2) {
                auto* kept = GameObject::Create("Kept");
                kept->AddComponent<Recorder>("kept");
                DontDestroyOnLoad(kept);
            }
        }
    });
    TakeJournal();
    Steps disabled, destroyed;
    for (int i = kChildren - 1; i >= 0; --i) {
        disabled.push_back("c" + std::to_string(i) + ".OnDisable");
        destroyed.push_back("c" + std::to_string(i) + ".OnDestroy");
    }
    parent->SetActive(false);
    EXPECT_EQ(TakeJournal(), disabled);
    parent->SetActive(true);
    TakeJournal();
    SceneManager::Register("Empty", [] {});
    SceneManager::LoadScene("Empty");
    Tick();
    Steps left = disabled;
    left.insert(left.end(), destroyed.begin(), destroyed.end());
    EXPECT_EQ(TakeJournalWithout(".Update"), left);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
}

TEST_F(LifecycleTest, AFailingComponentIsLoggedWithItsObjectAndTheFrameGoesOn) {
    LoadScene("S", [] {
        GameObject::Create("Broken")->AddComponent<Thrower>();
        GameObject::Create("Fine")->AddComponent<Recorder>("fine");
    });
    EXPECT_EQ(TakeJournalWithout(".Awake"), (Steps{"fine.OnEnable", "fine.Start", "fine.Update"}));
    auto logs = Log::TakeCaptured();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().level, LogLevel::Error);
    EXPECT_NE(logs.back().text.find("Broken"), std::string::npos);
    EXPECT_NE(logs.back().text.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredTheLastRequestWinsAndKeptObjectsSurvive) {
    SceneManager::Register("First", [] { GameObject::Create("FirstRoot")->AddComponent<Recorder>("first"); });
    SceneManager::Register("Second", [] { GameObject::Create("SecondRoot")->AddComponent<Recorder>("second"); });
    LoadScene("Hub", [] {
        auto* kept = GameObject::Create("Kept");
        kept->AddComponent<Recorder>("kept");
        DontDestroyOnLoad(kept);
        GameObject::Create("HubRoot")->AddComponent<Recorder>("hub");
    });
    TakeJournal();
    SceneManager::LoadScene("First");
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Hub");  // nothing happens before the next frame
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(TakeJournalWithout(".Update"),
              (Steps{"hub.OnDisable", "hub.OnDestroy", "second.Awake", "second.OnEnable", "second.Start"}));
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_EQ(GameObject::Find("HubRoot"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(LifecycleTest, AClosedLoadGateHoldsTheLoadWhileTheOldScenePlaysOnAndItLoadsOnceTheGateOpens) {
    SceneManager::Register("Level", [] { GameObject::Create("LevelRoot")->AddComponent<Recorder>("level"); });
    LoadScene("Map", [] { GameObject::Create("MapRoot")->AddComponent<Recorder>("map"); });
    bool ready = false;
    std::vector<std::string> asked;
    SceneManager::SetLoadGate([&](const std::string& name) {
        asked.push_back(name);
        return ready;
    });
    TakeJournal();
    SceneManager::LoadScene("Level");
    Tick();
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Map");
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    EXPECT_EQ(TakeJournal(), (Steps{"map.Update", "map.Update"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"Level", "Level"}));
    ready = true;
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    asked.clear();
    Tick();
    EXPECT_TRUE(asked.empty());  // asked only while a load waits
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndTransformFindSeesInactiveChildren) {
    LoadScene("S", [] {
        auto* canvas = GameObject::Create("Canvas");
        auto* panel = GameObject::Create("Panel", canvas);
        GameObject::Create("Label", panel);
        panel->SetActive(false);
    });
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(GameObject::Find("Label"), nullptr);
    Transform* label = GameObject::Find("Canvas")->transform()->Find("Panel/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Path(), "Canvas/Panel/Label");
    EXPECT_EQ(GameObject::Find("Canvas")->transform()->Find("Panel/Missing"), nullptr);
}
