// Misuse at the engine's boundaries is refused with an error line that names the object's path, and
// leaves the world as it was; where checks stop the program (the debug preset), the misuse stops it.
#include "platform/check.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/delayed_calls.h"
#include "platform/tween.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

class ChecksTest : public TestSupport::EngineTest {
protected:
    // Runs `misuse` and expects the one error line `line`: logged and returned from, or stopped at.
    static void ExpectRefused(const std::function<void()>& misuse, const std::string& line) {
        SCOPED_TRACE(line);
        if constexpr (Check::stops) {
            std::string pattern;  // the line, literally
            for (char ch : line) {
                if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) pattern += '\\';
                pattern += ch;
            }
            EXPECT_DEATH(misuse(), "stopped at a failed engine check: " + pattern);
            return;
        }
        misuse();
        const auto logs = Log::TakeCaptured();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].level, LogLevel::Error);
        EXPECT_EQ(logs[0].text, line);
    }
    static std::vector<std::string> ChildNames(GameObject* o) {
        std::vector<std::string> out;
        for (Transform* c : o->transform()->Children()) out.push_back(c->gameObject()->name);
        return out;
    }
};

class Mover : public Component {
public:
    void Done() { ++done; }
    void Boom() { throw std::runtime_error("boom"); }
    int done = 0;
};

// Makes an object from its last step, as a careless component might while the game closes.
class Heir : public Component {
public:
    void OnDestroy() override { GameObject::Create("Heir"); }
};

}  // namespace

TEST_F(ChecksTest, ParentingThatWouldMakeACycleOrReachADestroyedObjectIsRefused) {
    auto* room = GameObject::Create("Room");
    auto* door = GameObject::Create("Door", room);
    auto* frame = GameObject::Create("Frame", door);
    auto* leaving = GameObject::Create("Leaving");
    ExpectRefused([&] { room->transform()->SetParent(frame->transform()); },
                  "Room: cannot move under Room/Door/Frame: it would be its own ancestor");
    ExpectRefused([&] { door->transform()->SetParent(door->transform()); },
                  "Room/Door: cannot move under Room/Door: it would be its own ancestor");
    GameObject::Destroy(leaving);
    ExpectRefused([&] { frame->transform()->SetParent(leaving->transform()); },
                  "Room/Door/Frame: cannot move under Leaving, which is being destroyed");
    ExpectRefused([&] { leaving->transform()->SetParent(room->transform()); },
                  "Leaving: an object being destroyed cannot change its parent");
    EXPECT_EQ(ChildNames(room), std::vector<std::string>{"Door"});
    EXPECT_EQ(ChildNames(door), std::vector<std::string>{"Frame"});
    EXPECT_EQ(room->transform()->parent(), nullptr);
}

TEST_F(ChecksTest, ASiblingIndexOutsideTheChildrenOrOfARootIsRefused) {
    auto* content = GameObject::Create("content");
    GameObject::Create("World0", content);
    auto* second = GameObject::Create("World1", content);
    const struct {
        int index;
        const char* line;
    } cases[] = {{2, "content/World1: sibling index 2 is outside 0..1"},
                 {-1, "content/World1: sibling index -1 is outside 0..1"},
                 {99, "content/World1: sibling index 99 is outside 0..1"}};
    for (const auto& c : cases) ExpectRefused([&] { second->transform()->SetSiblingIndex(c.index); }, c.line);
    EXPECT_EQ((ChildNames(content)), (std::vector<std::string>{"World0", "World1"}));
    ExpectRefused([&] { content->transform()->SetAsFirstSibling(); }, "content: a root has no sibling index to set");
    ExpectRefused([&] { content->transform()->SetAsLastSibling(); }, "content: a root has no sibling index to set");
}

TEST_F(ChecksTest, ATweenOfAnObjectBeingDestroyedIsRefusedAndNeverCompletes) {
    auto* runner = GameObject::Create("Runner", GameObject::Create("Room"));
    auto* mover = runner->AddComponent<Mover>();
    GameObject::Destroy(runner);
    ExpectRefused([&] { Tweens::Move(runner->transform(), {1, 0, 0}, 0.0).OnComplete(mover, &Mover::Done); },
                  "Room/Runner: move tween of an object being destroyed");
    ExpectRefused([&] { Tweens::Scale(runner->transform(), {2, 2, 2}, 0.5); },
                  "Room/Runner: scale tween of an object being destroyed");
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(mover->done, 0);
    Tick();
}

TEST_F(ChecksTest, AnObjectCreatedDuringShutdownIsRefusedAndGoesWithTheRest) {
    GameObject::Create("Menu")->AddComponent<Heir>();
    ExpectRefused([] { Engine::Shutdown(); }, "Heir: created while the engine shuts down; it is destroyed with the rest");
    if constexpr (!Check::stops) {
        EXPECT_EQ(Engine::liveObjectCount(), 0);
    }
}

TEST_F(ChecksTest, CallbackFailuresNameTheReceiversPathNotItsType) {
    LoadScene("S", [] { GameObject::Create("Runner", GameObject::Create("Room"))->AddComponent<Mover>(); });
    auto* mover = GameObject::Find("Runner")->GetComponent<Mover>();
    Tweens::Float(0, 1, 0.0).OnComplete(mover, &Mover::Boom);
    Invoke(mover, &Mover::Boom, 0.0);
    Tick(2);
    const auto logs = Log::TakeCaptured();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].text, "delayed call on Room/Runner: boom");
    EXPECT_EQ(logs[1].text, "tween completion on Room/Runner: boom");
}

TEST_F(ChecksTest, DestroyRequestedAndDestroyedMeanTheSameOnObjectsAndComponents) {
    auto* o = GameObject::Create("O");
    auto* c = o->AddComponent<Mover>();
    EXPECT_FALSE(o->isDestroyRequested());
    EXPECT_FALSE(c->isDestroyRequested());
    GameObject::Destroy(o);
    EXPECT_TRUE(o->isDestroyRequested());
    EXPECT_TRUE(c->isDestroyRequested());
    EXPECT_FALSE(c->isDestroyed()) << "destruction runs at the end of the frame";
}
