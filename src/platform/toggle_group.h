#pragma once
// Keeps at most one of its toggles on (exactly one once any is on, unless allowSwitchOff).
#include <vector>

#include "platform/component.h"

namespace Platform {

class Toggle;

class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The members that are on (at most one).
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& toggles() const { return members; }
    // Turns every member off, notifying each that changes.

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    bool AnyOtherOn(const Toggle* toggle) const;
    // `toggle` has just been turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool notify);

    std::vector<Toggle*> members;
};

}  // namespace Platform
