#include "platform/toggle.h"

#include "platform/game_object.h"
#include "platform/toggle_group.h"

namespace Platform {

Toggle::~Toggle() {
    if (toggleGroup) toggleGroup->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == toggleGroup) return;
    if (toggleGroup) toggleGroup->Unregister(this);
    toggleGroup = group;
    if (!group) return;
    group->Register(this);
    if (on) group->NotifyToggleOn(this, true);
}

bool Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!on);
    return true;
}

void Toggle::Set(bool value, bool notify) {
    if (value == on) return;
    // The group keeps its last toggle on.
    if (!value && toggleGroup && !toggleGroup->allowSwitchOff && !toggleGroup->AnyOtherOn(this)) return;
    on = value;
    ShowGraphic();
    if (on && toggleGroup) toggleGroup->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (checkmark && !checkmark->isDestroyRequested()) checkmark->SetActive(on);
}

}  // namespace Platform
