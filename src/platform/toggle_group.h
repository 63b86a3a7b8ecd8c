#pragma once
// Keeps at most one of its toggles on (exactly one once any is on, unless allowSwitchOff). A group of
// thousands of toggles (a page dot per world) joins and leaves in time linear in its toggles: a member
// is found by its index, and one that leaves is blanked, the list closed up once half of it is blank.
#include <unordered_map>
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
    // The members in the order they joined.
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    bool AnyOtherOn(const Toggle* toggle) const;
    // `toggle` has just been turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool notify);

    void CloseUp();

    std::vector<Toggle*> members;                  // in the order they joined; null where one left
    std::unordered_map<const Toggle*, size_t> at;  // each member's place in `members`
    size_t blanks = 0;
};

}  // namespace Platform
