#pragma once
// What the driver reports of a running level, and the check of a level it is asked to load.
#include <string>

#include "platform/json.h"

namespace App {

class LevelProbe {
public:
    // The `level` block of the state answer: topicLevel, count, entry (the current topic with all its
    // fields, null once the level is finished), controlSwitch, propTime, noResurrection, timeTemp. Null
    // outside the level scene.
    static Platform::Json Describe();
};

}  // namespace App
