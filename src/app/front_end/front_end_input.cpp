#include "app/front_end/front_end_input.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/ui_raycast.h"

namespace App {

void FrontEndInput::Press(glm::vec2 at, bool inside) {
    if (pressed) return;
    pressed = true;
    pressedInside = inside;
    pointer.Press(at);
}

void FrontEndInput::Move(glm::vec2 at) { pointer.Move(at); }

void FrontEndInput::Release(glm::vec2 at, bool inside, bool cancelled) {
    if (!pressed) return;
    pressed = false;
    pointer.Release(at, pressedInside && inside && !cancelled);
}

void FrontEndInput::Key(const KeyTable::Key& key) {
    if (AdOverlay::Blocking()) return;  // nothing plays behind a full-screen advertisement
    const bool onMap = Platform::SceneManager::ActiveSceneName() == "MainMenu";
    const KeyTable::Effect& effect = onMap ? key.onMap : key.inLevel;
    switch (effect.action) {
        case KeyTable::Action::Stroke: pointer.Swipe(effect.direction); break;
        case KeyTable::Action::ClosePanel: closePanel = true; break;
        case KeyTable::Action::None: break;
    }
}

bool FrontEndInput::CloseTopPanel() {
    if (Platform::SceneManager::ActiveSceneName() != "MainMenu") return false;
    Platform::GameObject* top = nullptr;
    for (const Platform::UIRaycast::Entry& e : Platform::UIRaycast::DrawOrder()) {
        Platform::GameObject* o = e.transform->gameObject();
        if (o->name != "btnClose") continue;
        const auto* button = o->GetComponent<Platform::Button>();
        if (button && button->IsInteractable()) top = o;
    }
    if (!top) return false;
    Platform::Input::QueueClick(top);
    return true;
}

void FrontEndInput::BeforeFrame() {
    if (closePanel) {
        closePanel = false;
        CloseTopPanel();
    }
    pointer.BeforeFrame();
}

}  // namespace App
