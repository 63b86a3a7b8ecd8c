#pragma once
// The content checker behind `quizrun lint`: loads every content file and string table of an assets
// folder the way the game does (same resource paths, same rules for kinds and missing files) and lists
// everything that the game would have to work around: a missing or non-JSON file, a missing or
// mistyped field, a short door-colour string, a continuation entry without its bound entry, a bound
// entry with nothing after it, more than 99 topics, a level without topics, a topic that no door can
// answer, a world without its room material or without its levels, a table line without "=", a
// repeated key, a key that one table has and the other lacks, and a key that a scene's label asks for
// and a table lacks.
#include <iosfwd>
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

class ContentChecker {
public:
    // Checks the assets folder at `assetsRoot`. The resource root is switched for the check and put back
    // afterwards. The label keys are found by building every registered scene with that content (see
    // SceneLabelKeys), so this runs the engine: call it in a process where no game runs (the lint
    // command, a test's fresh world); the scenes' objects are gone again when it returns.
    static std::vector<ContentProblem> Check(const std::string& assetsRoot);
    // The same with the label keys given (a check of the tables against another set of scenes).
    static std::vector<ContentProblem> Check(const std::string& assetsRoot, const std::vector<LabelKey>& labelKeys);

    // Builds each scene the game registers, one after the other, with the content of the resource root
    // as it is set, and lists the keys of their labels, scene by scene in hierarchy order, inactive
    // objects included; the level scene is built for the first level that can be played. A scene that cannot be
    // built is reported in `problems`. The engine run ends afterwards (every object destroyed).
    static std::vector<LabelKey> SceneLabelKeys(std::vector<ContentProblem>& problems);

    // "file: entry: reason" (without the entry part when it is empty).
    static std::string Format(const ContentProblem& problem);

    // `quizrun lint`: writes one line per problem and a closing summary to `out`; returns the exit
    // status (0 when the content is clean, 1 otherwise).
    static int Run(const std::string& assetsRoot, std::ostream& out);
};

}  // namespace Tools
