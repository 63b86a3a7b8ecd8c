#include "core/event_center.h"

#include <algorithm>

#include "platform/process_state.h"

namespace Utils::Event {

std::map<EventTypeGame, EventCenter::ListenerList> EventCenter::m_EventDict;
bool EventCenter::pruneDue = false;
std::map<EventTypeGame, EventCenter::Places> EventCenter::m_Places;

void EventCenter::IndexPlaces(EventTypeGame eventType) {
    Places& places = m_Places[eventType];
    places.clear();
    const auto it = m_EventDict.find(eventType);
    if (it == m_EventDict.end() || !it->second) return;
    const std::vector<EventCallback>& list = *it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) places[list[i].identity()].push_back(i);
}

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
        IndexPlaces(eventType);
    }
}

void EventCenter::AddListener(EventTypeGame eventType, const EventCallback& callback) {
    std::vector<EventCallback>& list = Writable(m_EventDict[eventType]);
    list.push_back(callback);
    m_Places[eventType][callback.identity()].push_back(list.size() - 1);
    // A receiver that is destroyed without removing its listener still leaves the list.
    if (Platform::Trackable* receiver = callback.tracked()) receiver->WhenLifeEnds(&EventCenter::PruneEnded);
}

void EventCenter::RemoveListener(EventTypeGame eventType, const EventCallback& callback) {
    const auto it = m_EventDict.find(eventType);
    if (it == m_EventDict.end() || !it->second || it->second->empty()) return;
    const auto& current = *it->second;
    // The last equal listener is among its receiver's places.
    auto places = m_Places[eventType].find(callback.identity());
    if (places == m_Places[eventType].end()) return;
    std::vector<size_t>& at = places->second;
    auto last = std::find_if(at.rbegin(), at.rend(), [&](size_t i) { return i < current.size() && current[i] == callback; });
    if (last == at.rend()) return;
    const size_t index = *last;
    at.erase(std::next(last).base());
    if (at.empty()) m_Places[eventType].erase(places);
    // The entry is blanked, not erased: a scene that goes removes its listeners first to last, and
    // erasing each from the front would shift the whole list every time. Blanks are swept before the
    // next broadcast.
    Writable(it->second)[index] = EventCallback();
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
    m_Places.clear();
    pruneDue = false;
}

}  // namespace Utils::Event

namespace {
const Platform::ProcessState::SignUp kProcessState{"EventCenter", Platform::ProcessState::Order::Game, &Utils::Event::EventCenter::ResetForTests};
}  // namespace
