#include "core/event_center.h"

#include <algorithm>
#include "platform/process_state.h"

namespace Utils::Event {

std::map<EventTypeGame, EventCenter::ListenerList> EventCenter::m_EventDict;

void EventCenter::AddListener(EventTypeGame eventType, const EventCallback& callback) {
    ListenerList& entry = m_EventDict[eventType];
    auto list = entry ? std::make_shared<std::vector<EventCallback>>(*entry)
                      : std::make_shared<std::vector<EventCallback>>();
    list->push_back(callback);
    entry = std::move(list);
    // A receiver that is destroyed without removing its listener still leaves the list.
    if (Platform::Trackable* receiver = callback.tracked()) receiver->WhenLifeEnds(&EventCenter::PruneEnded);
}

void EventCenter::PruneEnded() {
    for (auto& [eventType, entry] : m_EventDict) {
        if (!entry) continue;
        const auto& current = *entry;
        if (std::all_of(current.begin(), current.end(), [](const EventCallback& c) { return c.ReceiverAlive(); }))
            continue;
        // A new list: a broadcast that is running keeps calling the one it began with (and skips the dead).
        auto list = std::make_shared<std::vector<EventCallback>>();
        for (const EventCallback& c : current)
            if (c.ReceiverAlive()) list->push_back(c);
        entry = std::move(list);
    }
}

void EventCenter::RemoveListener(EventTypeGame eventType, const EventCallback& callback) {
    const auto it = m_EventDict.find(eventType);
    if (it == m_EventDict.end() || !it->second || it->second->empty()) return;
    const auto& current = *it->second;
    const auto last = std::find(current.rbegin(), current.rend(), callback);
    if (last == current.rend()) return;
    auto list = std::make_shared<std::vector<EventCallback>>(current);
    list->erase(list->begin() + (std::distance(last, current.rend()) - 1));
    it->second = std::move(list);
}

void EventCenter::Broadcast(EventTypeGame eventType, std::any data) {
    const auto it = m_EventDict.find(eventType);
    if (it == m_EventDict.end() || !it->second) return;
    const ListenerList snapshot = it->second;
    for (const EventCallback& listener : *snapshot) listener(data);
}

bool EventCenter::HasEntryForTests(EventTypeGame eventType) { return m_EventDict.count(eventType) != 0; }

size_t EventCenter::ListenerCountForTests(EventTypeGame eventType) {
    const auto it = m_EventDict.find(eventType);
    return it == m_EventDict.end() || !it->second ? 0 : it->second->size();
}

void EventCenter::ResetForTests() { m_EventDict.clear(); }

}  // namespace Utils::Event

namespace {
const Platform::ProcessState::SignUp kProcessState{"EventCenter", Platform::ProcessState::Order::Game, &Utils::Event::EventCenter::ResetForTests};
}  // namespace
