#include "platform/horizontal_slot_layout.h"

#include "platform/tween.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class HorizontalSlotLayoutTest : public TestSupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        content = GameObject::Create("content", MakeCanvas());
        for (const char* name : {"a", "b", "c"}) GameObject::Create(name, content)->transform()->localPosition.y = 7;
        layout = content->AddComponent<HorizontalSlotLayout>();
        layout->SetSlots(-100, 80, 20);  // slots at -100, 0, 100, ...
    }
    std::vector<float> Xs() const {
        std::vector<float> out;
        for (Transform* t : content->transform()->Children()) out.push_back(t->localPosition.x);
        return out;
    }
    std::string Order() const {
        std::string out;
        for (Transform* t : content->transform()->Children()) out += t->gameObject()->name;
        return out;
    }

    GameObject* content = nullptr;
    HorizontalSlotLayout* layout = nullptr;
};

TEST_F(HorizontalSlotLayoutTest, ChildrenTakeTheSlotOfTheirSiblingIndex) {
    EXPECT_EQ(Xs(), (std::vector<float>{-100, 0, 100}));
    EXPECT_EQ(content->transform()->GetChild(1)->localPosition.y, 7);  // only x is placed

    content->transform()->GetChild(0)->SetAsLastSibling();  // the pager's wrap-around
    EXPECT_EQ(Order(), "bca");
    EXPECT_EQ(Xs(), (std::vector<float>{-100, 0, 100}));

    GameObject::Create("d", content);
    content->transform()->GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(Order(), "dbca");
    EXPECT_EQ(Xs(), (std::vector<float>{-100, 0, 100, 200}));

    GameObject::Destroy(content->transform()->GetChild(0)->gameObject());
    Tick();
    EXPECT_EQ(Order(), "bca");
    EXPECT_EQ(Xs(), (std::vector<float>{-100, 0, 100}));
}

TEST_F(HorizontalSlotLayoutTest, ATweenMovingAChildIsNotFought) {
    Transform* b = content->transform()->GetChild(1);
    Tweens::Move(b, b->position() + glm::vec3(-100, 0, 0), 0.5).SetEase(Ease::Linear);
    Tick(15);  // a quarter second in: halfway
    EXPECT_NEAR(b->localPosition.x, -50, 1e-3f);
    Tick(30);
    EXPECT_NEAR(b->localPosition.x, -100, 1e-3f);  // on a's slot, where the tween left it
    Tick(5);
    EXPECT_NEAR(b->localPosition.x, -100, 1e-3f);
}

TEST_F(HorizontalSlotLayoutTest, AReorderLeavesAMovingChildWhereItIs) {
    // The pager's step: b and c slide one slot left while a wraps round to the end in the same frame.
    Transform* a = content->transform()->GetChild(0);
    Transform* b = content->transform()->GetChild(1);
    Transform* c = content->transform()->GetChild(2);
    Tweens::Move(b, a->position(), 0.3).SetEase(Ease::Linear);
    Tweens::Move(c, b->position(), 0.3).SetEase(Ease::Linear);
    a->SetAsLastSibling();
    EXPECT_EQ(Order(), "bca");
    EXPECT_EQ(Xs(), (std::vector<float>{0, 100, 100}));  // b and c stay; a takes its new slot
    Tick(9);
    EXPECT_NEAR(b->localPosition.x, -50, 1e-3f);
    Tick(9);
    EXPECT_EQ(Xs(), (std::vector<float>{-100, 0, 100}));  // the moves end on the slots of the new order
}

}  // namespace
