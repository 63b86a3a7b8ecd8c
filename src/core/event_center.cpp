#include "core/event_center.h"

#include <algorithm>

namespace Utils::Event {

std::map<EventTypeGame, EventCenter::ListenerList> EventCenter::m_EventDict;

std::vector<EventCallback>& EventCenter::Writable(ListenerList& list) {
    if (!list) list = std::make_shared<std::vector<EventCallback>>();
    else if (list.use_count() > 1) list = std::make_shared<std::vector<EventCallback>>(*list);  // a broadcast holds it
    return *list;
}

void EventCenter::AddListener(EventTypeGame eventType, const EventCallback& callback) {
    Writable(m_EventDict[eventType]).push_back(callback);
}

void EventCenter::RemoveListener(EventTypeGame eventType, const EventCallback& callback) {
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
