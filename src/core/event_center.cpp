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
        const auto gone = [](const EventCallback& c) { return !c || !c.ReceiverAlive(); };
        if (std::none_of(entry->begin(), entry->end(), gone)) continue;
        std::vector<EventCallback>& list = Writable(entry);
        list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    }
}

void EventCenter::AddListener(EventTypeGame eventType, const EventCallback& callback) {
    Writable(m_EventDict[eventType]).push_back(callback);
    // A receiver that is destroyed without removing its listener still leaves the list.
    if (Platform::Trackable* receiver = callback.tracked()) receiver->WhenLifeEnds(&EventCenter::PruneEnded);
}

void EventCenter::RemoveListener(EventTypeGame eventType, const EventCallback& callback) {
    const auto it = m_EventDict.find(eventType);
    if (it == m_EventDict.end() || !it->second || it->second->empty()) return;
    const auto& current = *it->second;
    const auto last = std::find(current.rbegin(), current.rend(), callback);
    if (last == current.rend()) return;
    const auto index = std::distance(last, current.rend()) - 1;
    // The entry is blanked, not erased: a scene that goes removes its listeners first to last, and
    // erasing each from the front would shift the whole list every time. Blanks are swept before the
    // next broadcast.
    Writable(it->second)[static_cast<size_t>(index)] = EventCallback();
    pruneDue = true;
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
