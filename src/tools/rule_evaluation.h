#pragma once
// A rule worked out on one room: the doors it gives, or why it gives none (a door it names is hidden or
// not there), or why it cannot be worked out fairly (a colour on two doors for "the X door", a door
// without a colour of its own).
#include "tools/door_rule.h"
#include "tools/rule_node.h"

namespace Tools {

class FactTable;

// The answer of `node` in `room`.
RuleAnswer EvaluateRule(const DoorRule::Node& node, const RoomDoors& room, const FactTable& facts,
                        const RoomContext& context = {});

}  // namespace Tools
