#pragma once
// The game's publish and subscribe hub, process-wide, main thread only.
//
// - Listeners of an event are called in the order they were added; a listener added twice is called
//   twice. RemoveListener removes the last equal listener; an event's entry, once made, stays.
// - A broadcast calls the list as it was when the broadcast began: listeners added or removed by a
//   handler take effect from the next broadcast.
// - A handler may broadcast again (the same event or another); that broadcast runs to its end first.
// - A handler that throws stops its broadcast there; the exception passes to the caller of Broadcast.
// - A listener whose receiver is destroyed is never called again, and is pruned from its event's list at
//   the end of the receiver's life even when the receiver forgot to remove it (a broadcast that is running
//   keeps the list it began with; the event's entry stays).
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
    // Drops the listeners whose receiver's life has ended from every list.
    static void PruneEnded();

    // An event's listeners. Each change builds a new list, so a running broadcast keeps the list it
    // began with by holding on to it.
    using ListenerList = std::shared_ptr<const std::vector<EventCallback>>;

    static std::map<EventTypeGame, ListenerList> m_EventDict;
};

}  // namespace Utils::Event
