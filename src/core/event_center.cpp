#include "core/event_center.h"

#include <algorithm>

#include "platform/process_state.h"

namespace Utils::Event {

std::map<EventTypeGame, EventCenter::ListenerList> EventCenter::m_EventDict;
bool EventCenter::pruneDue = false;

std::vector<EventCallback>& EventCenter::Writable(ListenerList& list) {
    if (!list) list = std::make_shared<std::vector<EventCallback>>();
    else if (list.use_count() > 1) list = std::make_shared<std::vector<EventCallback>>(*list);  // a broadcast holds it
    return *list;
}

void EventCenter::PruneEnded() { pruneDue = true; }

void EventCenter::PruneIfDue() {
    if (!pruneDue) return;
    pruneDue = false;
    for (auto& [eventType, entry] : m_EventDict) {
        if (!entry) continue;
        const auto alive = [](const EventCallback& c) { return c.ReceiverAlive(); };
        if (std::all_of(entry->begin(), entry->end(), alive)) continue;
        std::vector<EventCallback>& list = Writable(entry);
        list.erase(std::remove_if(list.begin(), list.end(), [&](const EventCallback& c) { return !alive(c); }),
                   list.end());
    }
}

void EventCenter::AddListener(EventTypeGame eventType, const EventCallback& callback) {
    PruneIfDue();
    Writable(m_EventDict[eventType]).push_back(callback);
    // A receiver that is destroyed without removing its listener still leaves the list.
    if (Platform::Trackable* receiver = callback.tracked()) receiver->WhenLifeEnds(&EventCenter::PruneEnded);
}

void EventCenter::RemoveListener(EventTypeGame eventType, const EventCallback& callback) {
    PruneIfDue();
    const auto it = m_EventDict.find(eventType);
    if (it == m_EventDict.end() || !it->second || it->second->empty()) return;
    const auto& current = *it->second;
    const auto last = std::find(current.rbegin(), current.rend(), callback);
    if (last == current.rend()) return;
    const auto index = std::distance(last, current.rend()) - 1;
    std::vector<EventCallback>& list = Writable(it->second);
    list.erase(list.begin() + index);
}

void EventCenter::Broadcast(EventTypeGame eventType, std::any data) {
    PruneIfDue();
    const auto it = m_EventDict.find(eventType);
    if (it == m_EventDict.end() || !it->second) return;
    // The callbacks skip receivers that die during the walk; the lists are pruned at the next use.
    const ListenerList snapshot = it->second;
    for (const EventCallback& listener : *snapshot) listener(data);
}

bool EventCenter::HasEntryForTests(EventTypeGame eventType) { return m_EventDict.count(eventType) != 0; }

size_t EventCenter::ListenerCountForTests(EventTypeGame eventType) {
    PruneIfDue();
    const auto it = m_EventDict.find(eventType);
    return it == m_EventDict.end() || !it->second ? 0 : it->second->size();
}

void EventCenter::ResetForTests() {
    m_EventDict.clear();
    pruneDue = false;
}

}  // namespace Utils::Event

namespace {
const Platform::ProcessState::SignUp kProcessState{"EventCenter", Platform::ProcessState::Order::Game, &Utils::Event::EventCenter::ResetForTests};
}  // namespace
