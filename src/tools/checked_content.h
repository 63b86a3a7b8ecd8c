#pragma once
// The records the content checker passes between its checks: a problem it reports, the content as the
// game reads it (levels, topic files, worlds), and the figures its summary gives.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Tools {

struct ContentProblem {
    std::string file;    // the file under the assets folder, "Datas/level1.json" (or the resource path when missing)
    std::string entry;   // which part of it: "topicDataList[3] (id 4)", "levelDataList[2]", "line 7"; empty for the whole file
    std::string reason;  // what is wrong, for a content author

    friend bool operator==(const ContentProblem&, const ContentProblem&) = default;
};

// A key that a label of a scene asks the string tables for (its `GetI18N`).
struct LabelKey {
    std::string scene;  // "StartSpace"
    std::string path;   // the label's object from its root, "Canvas/panelWait/Title"
    std::string key;

    friend bool operator==(const LabelKey&, const LabelKey&) = default;
};

// A topic entry as the game reads it: absent or mistyped members keep their defaults.
struct CheckedTopic {
    std::string entry;  // "topicDataList[3] (id 4)"
    std::string englishTopic, topic, result, color, noDoors;
    int64_t bindNext = 0;
    std::optional<std::string> rule;  // absent when the entry has no "rule" string
    bool ruleMistyped = false;        // a "rule" member that is not a string
    std::set<std::string> unreadable;  // game fields missing or mistyped: reported already

    bool IsContinuation() const { return topic == "[]"; }
};

struct CheckedTopicFile {
    std::string file;  // "Datas/level1.json"
    std::vector<CheckedTopic> topics;
};

struct CheckedLevel {
    size_t number = 0;
    std::string entry;          // "levelDataList[1] (id 1)"
    std::optional<double> time;  // seconds per topic, when readable and above 0
    std::string topicResource;   // "Datas/level1", empty when the level names none
};

struct CheckedWorld {
    size_t number = 0;
    std::string entry;  // "worldDataList[1] (id 1)"
    int64_t conditionSilver = 0, conditionGold = 0;
};

// What the checked content holds, for the summary of `quizrun lint`.
struct ContentStats {
    size_t topics = 0;          // entries with a text of their own, over every topic file a level names
    size_t continuations = 0;   // continuation entries
    size_t rules = 0;           // entries with a rule that reads
    size_t topicsProven = 0;         // topics whose two texts both read into their rule
    size_t continuationsProven = 0;  // continuation rooms whose rule both texts of their bound entry give
    size_t facts = 0;           // facts in the content guide's table
    size_t forms = 0;           // plain forms (English and Chinese) in the content guide
};

}  // namespace Tools
