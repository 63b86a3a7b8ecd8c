#pragma once
// A topic's rule: a small expression of what its text asks ("colour:yellow", "opposite:colour:red",
// "not:colour:red,colour:blue", "if:position:up=green:wait:else:position:up", "fact:snow",
// "if:left=odd:position:up:else:position:down", "was:colour:red"), worked out on the doors a room
// shows, and for some on the rooms-left counter or the room before. The content guide gives the language; the game never reads it.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

class FactTable;

// The doors of one room as the game sets them up: door d (1 to 4) takes the colour code at index d of
// `color` (UTF-16 units) and is hidden when `noDoors` holds the digit d (unless it is "[]").
struct RoomDoors {
    std::array<int, 4> code{-1, -1, -1, -1};  // 0 to 4, or -1 for a character with no colour
    std::array<bool, 4> shown{true, true, true, true};

    static RoomDoors Of(std::string_view color, std::string_view noDoors);
    int Code(int door) const { return code[static_cast<size_t>(door - 1)]; }
    bool Shown(int door) const { return shown[static_cast<size_t>(door - 1)]; }
};

// What a rule gives in a room.
struct RuleAnswer {
    enum class Kind {
        Doors,      // `doors` holds the right answers: door numbers, or 0 for waiting
        NoDoor,     // the rule names no door here (a ":else:" takes over)
        Ambiguous,  // the rule cannot be worked out fairly here
    };
    Kind kind = Kind::Doors;
    std::set<int> doors;
    std::string why;  // NoDoor and Ambiguous: what is missing or unclear

    // "waiting", "door 2", "doors 1 and 3".
    static std::string Describe(const std::set<int>& doors);
};

// What a room's rule may read besides its own doors.
struct RoomContext {
    const RoomDoors* before = nullptr;  // the room played just before, when it always is (a bound pair)
    std::optional<int> roomsLeft;       // what the counter over the top door shows, this room counted
};

class DoorRule {
public:
    // The rule in `text`, or nullopt with `error` saying where it cannot be read.
    static std::optional<DoorRule> Parse(std::string_view text, std::string& error);

    // The rule written in one way: the items of a "not:" in order, so equal rules print alike.
    std::string Canonical() const;
    RuleAnswer Answer(const RoomDoors& room, const FactTable& facts, const RoomContext& context = {}) const;
    // Whether the answer hangs on the rooms-left counter, or on the room before.
    bool ReadsRoomsLeft() const;
    bool ReadsRoomBefore() const;
    // Every fact the rule names.
    std::vector<std::string> Facts() const;
    // Every colour (door codes) and every door place (door numbers) the rule names.
    std::set<int> Colours() const;
    std::set<int> Places() const;

    struct Node;

private:
    std::shared_ptr<const Node> root;
};

}  // namespace Tools
