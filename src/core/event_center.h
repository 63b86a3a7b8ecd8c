#pragma once
// The game's publish and subscribe hub, process-wide, main thread only.
//
// - Listeners of an event are called in the order they were added; a listener added twice is called
//   twice. RemoveListener removes the last equal listener; an event's entry, once made, stays.
// - A broadcast calls the list as it was when the broadcast began: listeners added or removed by a
//   handler take effect from the next broadcast.
// - A handler may broadcast again (the same event or another); that broadcast runs to its end first.
// - A handler that throws stops its broadcast there; the exception passes to the caller of Broadcast.
// - A listener whose receiver is destroyed is never called again, and is pruned from its event's list
//   even when the receiver forgot to remove it, before the next broadcast (a broadcast that is running
//   keeps the list it began with; the event's entry stays).
#include <any>
#include <map>
#include <memory>
#include <unordered_map>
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
    // A receiver's life has ended: its forgotten listeners are pruned before the next broadcast (or
    // count), in one pass for all the receivers that went meanwhile; adding and removing listeners,
    // which a scene of thousands does as it goes, never waits for a pass.
    static void PruneEnded();
    static void PruneIfDue();

    // An event's listeners. A running broadcast holds on to the list it began with; a change made
    // meanwhile goes to a copy, and any other change is made in place (so that a scene of thousands of
    // listeners comes and goes in linear time, not a copy per listener).
    using ListenerList = std::shared_ptr<std::vector<EventCallback>>;
    static std::vector<EventCallback>& Writable(ListenerList& list);

    static bool pruneDue;

    static std::map<EventTypeGame, ListenerList> m_EventDict;
    // Where each receiver's listeners stand in its event's list, first to last, so that a removal
    // looks at that receiver's few entries instead of walking the list (a scene of thousands of
    // listeners leaves in linear time, whatever the order of its removals).
    using Places = std::unordered_map<const void*, std::vector<size_t>>;
    static std::map<EventTypeGame, Places> m_Places;
    static void IndexPlaces(EventTypeGame eventType);
};

}  // namespace Utils::Event
