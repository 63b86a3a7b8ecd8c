#pragma once
// What a parsed rule is made of: the parser builds it, the evaluation walks it (rule_evaluation.h).
#include <memory>
#include <string>
#include <vector>

#include "tools/door_rule.h"

namespace Tools {

// A door that a rule names: by its colour, its place, or as the one hidden door.
struct Ref {
    enum class Kind { Colour, Position, Hidden } kind = Kind::Colour;
    int value = 0;
};


// What an "if:" asks: the colour of a door, how many doors show a colour, or what the rooms-left
// counter over the top door reads.
struct Condition {
    enum class Kind { Door, Count, RoomsLeft } kind = Kind::Door;
    enum class Test { Equal, Odd, Even, Over, Under } test = Test::Equal;  // RoomsLeft: how it reads
    int door = 0;    // Door: the door asked about
    int colour = 0;  // Door: the colour it is asked to show; Count: the colour counted
    int number = 0;  // Count: how many doors; RoomsLeft: the number it is held against
};

struct DoorRule::Node {
    enum class Kind { Wait, Colour, Any, AnyColour, Position, Opposite, Not, Count, Fact, If, Else, Was };
    Kind kind = Kind::Wait;
    int value = 0;  // Colour, AnyColour: the colour; Position: the door; Count: the count
    std::string fact;
    Ref ref;                 // Opposite; Was: the door of the room before (by its colour or its place)
    std::vector<Ref> items;  // Not
    Condition condition;     // If
    std::shared_ptr<const Node> first, second;  // If: then, else; Else: the rule, its fallback
};

}  // namespace Tools
