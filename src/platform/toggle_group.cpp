#include "platform/toggle_group.h"

#include <algorithm>

#include "platform/toggle.h"

namespace Platform {

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : members)
        if (t) t->toggleGroup = nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    out.reserve(at.size());
    for (Toggle* t : members)
        if (t) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : members)
        if (t && t->on && !t->isDestroyed()) out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (!at.emplace(toggle, members.size()).second) return;
    members.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    const auto it = at.find(toggle);
    if (it == at.end()) return;
    members[it->second] = nullptr;
    at.erase(it);
    if (++blanks > members.size() / 2) CloseUp();
}

void ToggleGroup::CloseUp() {
    std::erase(members, nullptr);
    for (size_t i = 0; i < members.size(); ++i) at[members[i]] = i;
    blanks = 0;
}

bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
    for (const Toggle* t : members)
        if (t && t != toggle && t->on && !t->isDestroyed()) return true;
    return false;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A listener may change the group while it is told: walk a copy, and skip members gone meanwhile.
    const auto snapshot = members;
    for (Toggle* t : snapshot) {
        if (!t || t == toggle || !at.count(t) || t->isDestroyed()) continue;
        t->Set(false, notify);
    }
}

}  // namespace Platform
