#include "platform/toggle.h"

#include "platform/input.h"
#include "platform/toggle_group.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class ToggleTest : public TestSupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* dots = GameObject::Create("dots", MakeCanvas());
        group = dots->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto* o = GameObject::Create("dot" + std::to_string(i), dots);
            auto* t = o->AddComponent<Toggle>();
            t->SetGraphic(GameObject::Create("lit", o));
            t->SetGroup(group);
            auto* rec = o->AddComponent<Changes>();
            rec->index = i;
            rec->log = &changes;
            t->onValueChanged.AddListener(rec, &Changes::OnChanged);
            toggles.push_back(t);
        }
    }

    struct Changes : Component {
        int index = 0;
        std::vector<std::string>* log = nullptr;
        void OnChanged(bool on) { log->push_back(std::to_string(index) + (on ? "+" : "-")); }
    };

    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->isOn());
        return out;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ExclusiveGroupKeepsOneOnAndNotifiesEachChange) {
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The one turned off hears first, then the one turned on; the graphic follows.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FALSE(toggles[0]->graphic()->activeSelf());
    EXPECT_TRUE(toggles[2]->graphic()->activeSelf());

    // Setting the same value again changes and tells nothing; the last one on cannot go off.
    changes.clear();
    toggles[2]->SetIsOn(true);
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(changes.empty());

    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());

    changes.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, ClickTurnsItOnAndGroupsSurviveTheirMembers) {
    toggles[0]->SetIsOn(true);
    Input::QueueClick(toggles[1]->gameObject());
    Tick();
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    Input::QueueClick(toggles[1]->gameObject());  // on already: stays on in its group
    Tick();
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    toggles[2]->interactable = false;
    Input::QueueClick(toggles[2]->gameObject());
    Tick();
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));

    // A destroyed member leaves the group; the others go on.
    GameObject::Destroy(toggles[1]->gameObject());
    Tick();
    EXPECT_EQ(group->toggles().size(), 2u);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(ToggleTest, JoiningAGroupWhileOnTurnsTheOthersOff) {
    toggles[0]->SetIsOn(true);
    auto* loose = GameObject::Create("loose")->AddComponent<Toggle>();
    loose->SetIsOn(true);
    loose->SetGroup(group);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{loose}));
    loose->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(loose->isOn());

    // A destroyed group lets the members it leaves behind go on alone.
    loose->SetGroup(group);
    GameObject::Destroy(group->gameObject());
    Tick();
    EXPECT_EQ(loose->group(), nullptr);
    loose->SetIsOn(false);
    EXPECT_FALSE(loose->isOn());
}

}  // namespace

// Members that leave (most of a large group, from either end) keep the others in the order they
// joined, and the group still keeps one on; one that leaves and joins again comes last.
TEST_F(ToggleTest, MembersLeavingAndJoiningKeepTheGroupInJoiningOrder) {
    std::vector<Toggle*> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back(GameObject::Create("many" + std::to_string(i))->AddComponent<Toggle>());
        many.back()->SetGroup(group);
    }
    for (int i = 0; i < 20; ++i) many[static_cast<size_t>(i)]->SetGroup(nullptr);
    for (int i = 39; i >= 30; --i) many[static_cast<size_t>(i)]->SetGroup(nullptr);
    std::vector<Toggle*> expected(toggles.begin(), toggles.end());
    expected.insert(expected.end(), many.begin() + 20, many.begin() + 30);
    EXPECT_EQ(group->toggles(), expected);
    many[5]->SetGroup(group);
    expected.push_back(many[5]);
    EXPECT_EQ(group->toggles(), expected);
    many[25]->SetIsOn(true);
    many[5]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{many[5]}));
    EXPECT_FALSE(many[25]->isOn());
    EXPECT_FALSE(many[0]->isOn());  // left before: never on
}
