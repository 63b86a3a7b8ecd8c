#pragma once
// The game's publish and subscribe hub, process-wide, main thread only.
//
// - Listeners of an event are called in the order they were added; a listener added twice is called
//   twice. RemoveListener removes the last equal listener; an event's entry, once made, stays.
// - A broadcast calls the list as it was when the broadcast began: listeners added or removed by a
//   handler take effect from the next broadcast.
// - A handler may broadcast again (the same event or another); that broadcast runs to its end first.
// - A handler that throws stops its broadcast there; the exception passes to the caller of Broadcast.
#include <any>
#include <map>
#include <memory>
#include <vector>

#include "core/event_callback.h"
#include "core/event_type_game.h"

namespace Utils::Event {

class EventCenter {
public:
    EventCenter() = default;

    static void AddListener(EventTypeGame eventType, const EventCallback& callback);
    static void RemoveListener(EventTypeGame eventType, const EventCallback& callback);
    static void Broadcast(EventTypeGame eventType, std::any data = {});

    // For tests only: what the table holds, and a fresh table.
    static bool HasEntryForTests(EventTypeGame eventType);
    static size_t ListenerCountForTests(EventTypeGame eventType);
    static void ResetForTests();

private:
    // An event's listeners. A running broadcast holds on to the list it began with; a change made
    // meanwhile goes to a copy, and any other change is made in place (so that a scene of thousands of
    // listeners comes and goes in linear time, not a copy per listener).
    using ListenerList = std::shared_ptr<std::vector<EventCallback>>;
    static std::vector<EventCallback>& Writable(ListenerList& list);

    static std::map<EventTypeGame, ListenerList> m_EventDict;
};

}  // namespace Utils::Event
