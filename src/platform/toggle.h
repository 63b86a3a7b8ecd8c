#pragma once
// An on/off widget, such as a page dot. Setting isOn notifies onValueChanged when the value changes; in
// an exclusive group, turning one toggle on turns the others off (each notifying its own listeners
// first), and the last toggle that is on cannot be turned off unless the group allows it. A click flips
// the toggle, so in such a group a click turns it on.
#include "platform/selectable.h"
#include "platform/ui_event.h"

namespace Platform {

class ToggleGroup;

class Toggle : public Selectable {
public:
    ~Toggle() override;

    UIEvent<bool> onValueChanged;

    // Shown while the toggle is on (the checkmark or the lit dot); optional.
    GameObject* graphic() const { return checkmark; }
    void SetGraphic(GameObject* object) {
        checkmark = object;
        ShowGraphic();
    }

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return toggleGroup; }
    // Joins a group (nullptr: leaves it); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void Awake() override { ShowGraphic(); }
    bool OnPointerClick() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool on = false;
    ToggleGroup* toggleGroup = nullptr;
    GameObject* checkmark = nullptr;
};

}  // namespace Platform
