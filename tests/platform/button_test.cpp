#include "platform/button.h"

#include "platform/input.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class ButtonTest : public TestSupport::UIWorld {};

struct Listener : Component {
    int clicks = 0;
    int mouseDowns = 0;
    void OnClick() { ++clicks; }
    void OnMouseDown() override { ++mouseDowns; }
};

TEST_F(ButtonTest, ClickRunsListenersOnlyWhileInteractableAndActive) {
    auto* o = MakeWidget("btn", MakeCanvas(), {200, 80});
    auto* button = o->AddComponent<Button>();
    auto* listener = o->AddComponent<Listener>();
    button->onClick.AddListener(listener, &Listener::OnClick);
    button->onClick.AddListener(listener, &Listener::OnClick);  // added twice: runs twice

    Input::QueueClick(o);
    Tick();
    EXPECT_EQ(listener->clicks, 2);

    // Not interactable: the button still takes the click, so nothing else on the object gets it.
    button->interactable = false;
    Input::QueueClick(o);
    Tick();
    EXPECT_EQ(listener->clicks, 2);
    EXPECT_EQ(listener->mouseDowns, 0);

    // Inactive: the click is not delivered at all.
    button->interactable = true;
    Input::QueueClick(o);
    o->SetActive(false);
    Tick();
    EXPECT_EQ(listener->clicks, 2);

    o->SetActive(true);
    button->onClick.RemoveListener(listener, &Listener::OnClick);
    Input::QueueClick(o);
    Tick();
    EXPECT_EQ(listener->clicks, 2);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(ButtonTest, DestroyedReceiversListenerIsDropped) {
    auto* canvas = MakeCanvas();
    auto* o = MakeWidget("btn", canvas, {200, 80});
    auto* button = o->AddComponent<Button>();
    auto* gone = GameObject::Create("gone")->AddComponent<Listener>();
    auto* stays = GameObject::Create("stays")->AddComponent<Listener>();
    button->onClick.AddListener(gone, &Listener::OnClick);
    button->onClick.AddListener(stays, &Listener::OnClick);
    GameObject::Destroy(gone->gameObject());
    Tick();  // the destruction happens at the end of this frame

    Input::QueueClick(o);
    Tick();
    EXPECT_EQ(stays->clicks, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 1);
}

TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectNextClick) {
    auto* o = MakeWidget("btn", MakeCanvas(), {200, 80});
    auto* button = o->AddComponent<Button>();
    struct Rebinder : Component {
        Button* button = nullptr;
        int runs = 0;
        void OnClick() {
            ++runs;
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(this, &Rebinder::OnClick);
        }
    };
    auto* r = o->AddComponent<Rebinder>();
    r->button = button;
    button->onClick.AddListener(r, &Rebinder::OnClick);
    for (int i = 0; i < 3; ++i) {
        Input::QueueClick(o);
        Tick();
    }
    // Rebinding from its own listener (a level button redrawn by its click) still runs once per click.
    EXPECT_EQ(r->runs, 3);
}

}  // namespace
