#include "platform/toggle_group.h"

#include <algorithm>

#include "platform/toggle.h"

namespace Platform {

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : members) t->toggleGroup = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : members)
        if (t->on && !t->isDestroyed()) out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(members.begin(), members.end(), toggle) == members.end()) members.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(members, toggle); }

bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
    for (const Toggle* t : members)
        if (t != toggle && t->on && !t->isDestroyed()) return true;
    return false;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A listener may change the group while it is told: walk a copy, and skip members gone meanwhile.
    const auto snapshot = members;
    for (Toggle* t : snapshot) {
        if (t == toggle || t->isDestroyed()) continue;
        if (std::find(members.begin(), members.end(), t) == members.end()) continue;
        t->Set(false, notify);
    }
}

}  // namespace Platform
