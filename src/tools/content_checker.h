#pragma once
// The content checker behind `quizrun lint`: loads every content file and string table of an assets
// folder the way the game does (same resource paths, same rules for kinds and missing files) and lists
// everything that the game would have to work around: a missing or non-JSON file, a missing or
// mistyped field, a short door-colour string, a continuation entry without its bound entry, a bound
// entry with nothing after it, more than 99 topics, a level without topics, a topic that no door can
// answer, a world without its room material, a table line without "=" or a repeated key.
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

class ContentChecker {
public:
    // Checks the assets folder at `assetsRoot`. The resource root is switched for the check and put back
    // afterwards.
    static std::vector<ContentProblem> Check(const std::string& assetsRoot);

    // "file: entry: reason" (without the entry part when it is empty).
    static std::string Format(const ContentProblem& problem);

    // `quizrun lint`: writes one line per problem and a closing summary to `out`; returns the exit
    // status (0 when the content is clean, 1 otherwise).
    static int Run(const std::string& assetsRoot, std::ostream& out);
};

}  // namespace Tools
