#pragma once
// Every play order the level's shuffle can give a topic file: the first entry plays first; then, while
// more than five entries are left, one of the first four is drawn, and after that any but the last; a
// bound entry brings the one after it along, and a continuation entry is never drawn by itself. The
// checker walks these orders to hold "Last room!" to the entry that always plays last, the tutorial to
// teaching each move before a room needs it, and a question about the rooms-left counter to an answer
// that every order gives alike.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace Tools {

class PlayOrders {
public:
    struct Entry {
        bool bound = false;         // bindNext 1
        bool continuation = false;  // topic "[]"
    };
    // Plays what one draw takes (one entry, or a bound entry and its continuation, in file positions)
    // on a state of the caller's; nullopt refuses the order there.
    using Step = std::function<std::optional<uint32_t>(uint32_t state, const std::vector<size_t>& taken)>;

    struct Search {
        std::optional<std::vector<size_t>> refused;  // the order, up to and with the draw refused
        bool exhausted = false;  // too many orders to walk them all (none refused among those walked)
    };
    // Walks the play orders (each state of the shuffle once) for the first in which `step` refuses a
    // draw. Orders multiply with a file's length: past a bound of states the walk stops, exhausted.
    static Search FindRefused(const std::vector<Entry>& entries, uint32_t start, const Step& step);
    // Whether entry `i` plays last in every order. The list keeps the file's last entry at its end, and
    // no draw but the very last can take it, except that a bound entry before it brings it along: so it
    // is the file's last entry, not a continuation, and not bound to the one before it (unless that one
    // is the first, which always plays first).
    static bool AlwaysLast(const std::vector<Entry>& entries, size_t i);
    // Every place in the play (0 first) that each entry can take over all orders; empty lists when the
    // file has too many orders to walk.
    static std::vector<std::set<size_t>> Positions(const std::vector<Entry>& entries);
};

}  // namespace Tools
