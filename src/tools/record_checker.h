#pragma once
// The content records and their schemas: the level list, the world list and every topic file a level
// names, each field checked against the type the game's record reader accepts, and what the game
// would have to work around: a short door-colour string, a continuation entry without its bound entry,
// a bound entry with nothing after it, more than 99 topics, a level without topics, a right answer
// that no door can give, a world without its levels or its room material.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class AssetFolder;

// The content as the game reads it, for the checks that follow.
struct CheckedRecords {
    bool levelsRead = false, worldsRead = false;  // whether each list could be read at all
    std::map<std::string, CheckedTopicFile> files;  // by resource path, each read once
    std::vector<CheckedLevel> levels;
    std::vector<CheckedWorld> worlds;
};

class RecordChecker {
public:
    static constexpr size_t kMaxTopics = 99;  // the remaining-topic counter has two digits
    static constexpr int kLevelsPerWorld = 3;  // world w shows levels 3w+1 to 3w+3 (the first also the tutorial)

    static CheckedRecords Check(AssetFolder& folder);
};

}  // namespace Tools
