#include "platform/transform.h"

#include <glm/gtc/epsilon.hpp>

#include "support/engine_fixture.h"

using namespace Platform;

namespace {
class TransformTest : public TestSupport::EngineTest {};

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
}  // namespace

TEST_F(TransformTest, WorldPositionComposesThroughParentsAndCanBeSet) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    parent->transform()->localPosition = {1, 0, 0};
    parent->transform()->localScale = {2, 2, 2};
    child->transform()->localPosition = {1, 1, 0};
    EXPECT_TRUE(Near(child->transform()->position(), {3, 2, 0}));
    child->transform()->SetPosition({5, 0, 0});
    EXPECT_TRUE(Near(child->transform()->localPosition, {2, 0, 0}));
}

TEST_F(TransformTest, SiblingOrderChanges) {
    auto* parent = GameObject::Create("P");
    auto* a = GameObject::Create("A", parent);
    auto* b = GameObject::Create("B", parent);
    auto* c = GameObject::Create("C", parent);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), c->transform());
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    b->transform()->SetSiblingIndex(2);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->transform()->childCount(), 3);
}

TEST_F(TransformTest, LookAtTurnsForwardAxisTowardTarget) {
    auto* o = GameObject::Create("O");
    o->transform()->LookAt({10, 0, 0});
    EXPECT_TRUE(Near(o->transform()->forward(), {1, 0, 0}));
    o->transform()->LookAt({0, 0, -3});
    EXPECT_TRUE(Near(o->transform()->forward(), {0, 0, -1}));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    TestSupport::Journal().clear();
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* o = GameObject::Create("O");
    o->AddComponent<TestSupport::Recorder>("o");
    o->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable"}));
}
