#include "tools/rule_evaluation.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/utf16.h"
#include "tools/door_vocabulary.h"
#include "tools/fact_table.h"

namespace Tools {
namespace {

using Node = DoorRule::Node;

std::string DoorName(int door) { return "the " + DoorVocabulary::PositionName(door) + " door"; }

std::string ListDoors(const std::vector<int>& doors) {
    std::string out;
    for (size_t i = 0; i < doors.size(); ++i)
        out += (i == 0 ? "" : i + 1 == doors.size() ? " and " : ", ") + std::to_string(doors[i]);
    return out;
}


class RuleEvaluation {
public:
    RuleEvaluation(const RoomDoors& room, const FactTable& facts, const RoomContext& context)
        : room(room), facts(facts), context(context) {}

    RuleAnswer Of(const Node& n) const {
        switch (n.kind) {
            case Node::Kind::Wait: return Doors({0});
            case Node::Kind::Colour: {
                if (auto unclear = UnknownColour()) return *unclear;
                return TheOne(n.value);
            }
            case Node::Kind::Any: {
                const auto shown = Shown();
                if (shown.empty()) return NoDoor("every door is hidden");
                return Doors({shown.begin(), shown.end()});
            }
            case Node::Kind::AnyColour: {
                if (auto unclear = UnknownColour()) return *unclear;
                const auto doors = OfColour(n.value);
                if (doors.empty()) return NoDoor("no shown door is " + DoorVocabulary::ColourName(n.value));
                return Doors({doors.begin(), doors.end()});
            }
            case Node::Kind::Position:
                if (!room.Shown(n.value)) return NoDoor(DoorName(n.value) + " is hidden");
                return Doors({n.value});
            case Node::Kind::Opposite: return Opposite(n.ref);
            case Node::Kind::Not: return AllBut(n.items);
            case Node::Kind::Count: return Count(n.value);
            case Node::Kind::Fact: return FactDoors(n.fact);
            case Node::Kind::If: {
                RuleAnswer unclear;
                const std::optional<bool> holds = Holds(n.condition, unclear);
                if (!holds) return unclear;
                return Of(*holds ? *n.first : *n.second);
            }
            case Node::Kind::Was: return Was(n.ref);
            case Node::Kind::Else: {
                RuleAnswer first = Of(*n.first);
                return first.kind == RuleAnswer::Kind::NoDoor ? Of(*n.second) : first;
            }
        }
        return Ambiguous("unknown rule");
    }

private:
    const RoomDoors& room;
    const FactTable& facts;
    const RoomContext& context;

    std::optional<bool> Holds(const Condition& c, RuleAnswer& unclear) const {
        switch (c.kind) {
            case Condition::Kind::Door:
                if (!room.Shown(c.door)) {
                    unclear = Ambiguous("it asks about " + DoorName(c.door) + ", which is hidden");
                    return std::nullopt;
                }
                if (room.Code(c.door) < 0) {
                    unclear = Ambiguous("it asks about " + DoorName(c.door) + ", which has no colour of its own (its code is none of 0 to 4)");
                    return std::nullopt;
                }
                return room.Code(c.door) == c.colour;
            case Condition::Kind::Count:
                if (auto colourless = UnknownColour()) {
                    unclear = *colourless;
                    return std::nullopt;
                }
                return static_cast<int>(OfColour(c.colour).size()) == c.number;
            case Condition::Kind::RoomsLeft: {
                if (!context.roomsLeft) {
                    unclear = Ambiguous("it reads the rooms-left counter, which is not known here");
                    return std::nullopt;
                }
                const int left = *context.roomsLeft;
                switch (c.test) {
                    case Condition::Test::Odd: return left % 2 == 1;
                    case Condition::Test::Even: return left % 2 == 0;
                    case Condition::Test::Over: return left > c.number;
                    default: return left < c.number;
                }
            }
        }
        unclear = Ambiguous("unknown condition");
        return std::nullopt;
    }

    // A door of this room found by what the room before showed: where its door of a colour stood, or
    // every door in the colour its door at a place had.
    RuleAnswer Was(const Ref& ref) const {
        if (context.before == nullptr)
            return Ambiguous("it asks what the room before showed, and only the second room of a bound pair is sure of the room before it");
        const RoomDoors& before = *context.before;
        if (ref.kind == Ref::Kind::Colour) {
            const std::string name = DoorVocabulary::ColourName(ref.value);
            std::vector<int> doors;
            for (int d = 1; d <= 4; ++d) {
                if (!before.Shown(d)) continue;
                if (before.Code(d) < 0) return Ambiguous("in the room before, " + DoorName(d) + " has no colour of its own");
                if (before.Code(d) == ref.value) doors.push_back(d);
            }
            if (doors.size() != 1)
                return Ambiguous(doors.empty() ? "the room before showed no " + name + " door"
                                               : "the room before showed " + name + " on doors " + ListDoors(doors) +
                                                     ", so \"where the " + name + " door was\" is not one place");
            if (!room.Shown(doors.front())) return NoDoor(DoorName(doors.front()) + ", where the " + name + " door was, is hidden here");
            return Doors({doors.front()});
        }
        if (!before.Shown(ref.value) || before.Code(ref.value) < 0)
            return Ambiguous("in the room before, " + DoorName(ref.value) + (before.Shown(ref.value) ? " has no colour of its own" : " was hidden"));
        if (auto unclear = UnknownColour()) return *unclear;
        const int colour = before.Code(ref.value);
        const auto doors = OfColour(colour);
        if (doors.empty()) return NoDoor("no shown door is " + DoorVocabulary::ColourName(colour) + ", the colour " + DoorName(ref.value) + " had");
        return Doors({doors.begin(), doors.end()});
    }

    static RuleAnswer Doors(std::set<int> doors) { return {RuleAnswer::Kind::Doors, std::move(doors), ""}; }
    static RuleAnswer NoDoor(std::string why) { return {RuleAnswer::Kind::NoDoor, {}, std::move(why)}; }
    static RuleAnswer Ambiguous(std::string why) { return {RuleAnswer::Kind::Ambiguous, {}, std::move(why)}; }

    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int d = 1; d <= 4; ++d)
            if (room.Shown(d)) out.push_back(d);
        return out;
    }
    std::vector<int> OfColour(int colour) const {
        std::vector<int> out;
        for (int d = 1; d <= 4; ++d)
            if (room.Shown(d) && room.Code(d) == colour) out.push_back(d);
        return out;
    }
    // A shown door without a colour code keeps the colour of the room before: no colour rule is fair then.
    std::optional<RuleAnswer> UnknownColour() const {
        for (int d = 1; d <= 4; ++d)
            if (room.Shown(d) && room.Code(d) < 0)
                return Ambiguous(DoorName(d) + " has no colour of its own (its code is none of 0 to 4): it keeps the last room's");
        return std::nullopt;
    }
    RuleAnswer TheOne(int colour) const {
        const auto doors = OfColour(colour);
        const std::string name = DoorVocabulary::ColourName(colour);
        if (doors.empty()) return NoDoor("no shown door is " + name);
        if (doors.size() > 1)
            return Ambiguous(name + " shows on doors " + ListDoors(doors) + ", so \"the " + name + " door\" is not one door");
        return Doors({doors.front()});
    }
    RuleAnswer Opposite(const Ref& ref) const {
        int door = 0;
        switch (ref.kind) {
            case Ref::Kind::Colour: {
                if (auto unclear = UnknownColour()) return *unclear;
                const RuleAnswer one = TheOne(ref.value);
                if (one.kind != RuleAnswer::Kind::Doors) return one;
                door = *one.doors.begin();
                break;
            }
            case Ref::Kind::Position:
                if (!room.Shown(ref.value)) return NoDoor(DoorName(ref.value) + " is hidden");
                door = ref.value;
                break;
            case Ref::Kind::Hidden: {
                std::vector<int> hidden;
                for (int d = 1; d <= 4; ++d)
                    if (!room.Shown(d)) hidden.push_back(d);
                if (hidden.size() != 1)
                    return Ambiguous(hidden.empty() ? "no door is hidden, so \"the missing door\" is none"
                                                    : "doors " + ListDoors(hidden) + " are hidden, so \"the missing door\" is not one door");
                door = hidden.front();
                break;
            }
        }
        const int across = DoorVocabulary::Opposite(door);
        if (!room.Shown(across)) return NoDoor("the door opposite " + DoorName(door) + ", " + DoorName(across) + ", is hidden");
        return Doors({across});
    }
    RuleAnswer AllBut(const std::vector<Ref>& items) const {
        std::set<int> left;
        for (int d : Shown()) left.insert(d);
        for (const Ref& item : items) {
            if (item.kind == Ref::Kind::Colour) {
                if (auto unclear = UnknownColour()) return *unclear;
                const auto doors = OfColour(item.value);
                if (doors.empty())
                    return Ambiguous("it leaves out " + DoorVocabulary::ColourName(item.value) + ", which no shown door is");
                for (int d : doors) left.erase(d);
            } else {
                if (!room.Shown(item.value)) return Ambiguous("it leaves out " + DoorName(item.value) + ", which is hidden");
                left.erase(item.value);
            }
        }
        if (left.empty()) return NoDoor("it leaves out every shown door");
        return Doors(left);
    }
    RuleAnswer Count(int n) const {
        if (auto unclear = UnknownColour()) return *unclear;
        std::vector<int> colours;
        for (int c = 0; c < DoorVocabulary::kColours; ++c)
            if (static_cast<int>(OfColour(c).size()) == n) colours.push_back(c);
        if (colours.empty()) return NoDoor("no colour shows on exactly " + std::to_string(n) + (n == 1 ? " door" : " doors"));
        if (colours.size() > 1) {
            std::string names;
            for (size_t i = 0; i < colours.size(); ++i)
                names += (i == 0 ? "" : i + 1 == colours.size() ? " and " : ", ") + DoorVocabulary::ColourName(colours[i]);
            return Ambiguous(names + " each show on exactly " + std::to_string(n) + (n == 1 ? " door" : " doors"));
        }
        const auto doors = OfColour(colours.front());
        return Doors({doors.begin(), doors.end()});
    }
    RuleAnswer FactDoors(const std::string& name) const {
        const Fact* fact = facts.Find(name);
        if (fact == nullptr) return Ambiguous("the fact \"" + name + "\" is not in the content guide's fact table");
        if (auto unclear = UnknownColour()) return *unclear;
        std::set<int> doors;
        for (int c : fact->colours)
            for (int d : OfColour(c)) doors.insert(d);
        if (doors.empty()) {
            std::string colours;
            for (int c : fact->colours) colours += (colours.empty() ? "" : " or ") + DoorVocabulary::ColourName(c);
            return NoDoor("no shown door is " + colours + " (" + name + ")");
        }
        return Doors(doors);
    }
};


}  // namespace

RuleAnswer EvaluateRule(const Node& node, const RoomDoors& room, const FactTable& facts, const RoomContext& context) {
    return RuleEvaluation(room, facts, context).Of(node);
}

RoomDoors RoomDoors::Of(std::string_view color, std::string_view noDoors) {
    RoomDoors room;
    const std::u16string units = Platform::ToUtf16(color);
    for (int d = 1; d <= 4; ++d) {
        const size_t i = static_cast<size_t>(d);
        room.code[i - 1] = i < units.size() ? DoorVocabulary::CodeOf(units[i]) : -1;
        room.shown[i - 1] = noDoors == "[]" || noDoors.find(static_cast<char>('0' + d)) == std::string_view::npos;
    }
    return room;
}

std::string RuleAnswer::Describe(const std::set<int>& doors) {
    if (doors.empty()) return "nothing";
    if (doors.size() == 1 && *doors.begin() == 0) return "waiting";
    std::vector<int> list;
    for (int d : doors)
        if (d != 0) list.push_back(d);
    const std::string out = (list.size() == 1 ? "door " : "doors ") + ListDoors(list);
    return doors.count(0) ? "waiting and " + out : out;
}

}  // namespace Tools
