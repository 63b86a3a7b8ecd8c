#pragma once
// The content records read from the game's JSON files, and the codes that give their fields meaning.
// Records are plain data, filled by the JSON record reader and never changed after loading; each lists
// its fields once (in file order) for the reader.
#include <cstdint>
#include <string>

namespace Common {

// The digits of a topic's `result`: which answers are right.
enum class Direction : int32_t {
    HALT = 0,   // letting the countdown run out
    UP = 1,     // swipe toward the up door
    RIGHT = 2,  // swipe toward the right door
    DOWN = 3,   // swipe toward the down door
    LEFT = 4,   // swipe toward the left door
};

// A level's stored state.
enum class LevelState : int32_t {
    LOCK = 0,    // not yet playable
    UNLOCK = 1,  // playable, not yet finished
    SILVER = 2,  // finished, every finishing run used a revive
    GOLD = 3,    // finished without a revive, or upgraded with hearts
};

// One quiz topic: one room with four doors.
struct TopicData {
    int32_t id = 0;
    std::string englishTopic;
    std::string topic;    // "[]" marks a continuation entry, the second half of a bound pair
    std::string result;   // Direction digits of the right answers
    std::string color;    // door codes at index 1 to 4; index 0 is not read
    std::string noDoors;  // digits of the hidden doors; "[]" hides none
    int32_t bindNext = 0;  // 1 binds this entry to the next one

    template <class F>
    void Fields(F&& field) {
        field("id", id);
        field("englishTopic", englishTopic);
        field("topic", topic);
        field("result", result);
        field("color", color);
        field("noDoors", noDoors);
        field("bindNext", bindNext);
    }
};

// One level; its number is its position in the level file.
struct LevelData {
    int32_t id = 0;
    float time = 0.0f;      // countdown seconds per topic, before the extra time
    std::string topicData;  // topic file name under "Datas/"
    int32_t price = 0;      // hearts to upgrade from silver to gold

    template <class F>
    void Fields(F&& field) {
        field("id", id);
        field("time", time);
        field("topicData", topicData);
        field("price", price);
    }
};

// One world ("space") of levels; its number is its position in the world file.
struct WorldData {
    int32_t id = 0;
    int32_t conditionSilver = 0;  // silver total needed to unlock it
    int32_t conditionGold = 0;    // gold total needed; 0 means no gold condition
    std::string name;

    template <class F>
    void Fields(F&& field) {
        field("id", id);
        field("conditionSilver", conditionSilver);
        field("conditionGold", conditionGold);
        field("name", name);
    }
};

}  // namespace Common
