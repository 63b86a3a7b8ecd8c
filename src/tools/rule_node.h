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


struct DoorRule::Node {
    enum class Kind { Wait, Colour, Any, AnyColour, Position, Opposite, Not, Count, Fact, If, Else };
    Kind kind = Kind::Wait;
    int value = 0;  // Colour, AnyColour: the colour; Position, If: the door; Count: the count
    int colour = 0;  // If: the colour asked about
    std::string fact;
    Ref ref;                 // Opposite
    std::vector<Ref> items;  // Not
    std::shared_ptr<const Node> first, second;  // If: then, else; Else: the rule, its fallback
};

}  // namespace Tools
