#pragma once
// The content checker behind `quizrun lint`: loads every content file and string table of an assets
// folder the way the game does (same resource paths, same rules for kinds and missing files) and lists
// everything that the game would have to work around. It runs the checks of its parts in turn: the
// records and their schemas (RecordChecker), room materials and pictures (MaterialChecker), the sounds
// the scenes play (SoundChecker), the advertisement settings (SettingsChecker), the string tables
// (StringTableChecker), the scenes' labels (SceneInspector), and with the content guide
// (docs/content.md) the answers (AnswerChecker) and whether the content is fair to play
// (FairnessChecker).
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class ContentGuide;

struct CheckOptions {
    std::string guide;  // the content guide; empty: docs/content.md beside the assets folder
    // The guide already read, used in place of `guide` (a fuzzer checks thousands of folders by one).
    const ContentGuide* readGuide = nullptr;
    // The keys the scenes' labels ask for; absent: found by building the scenes, whose labels and
    // pictures are then checked too.
    std::optional<std::vector<LabelKey>> labelKeys;
    bool answers = true;   // rules, facts and the texts' plain forms and door words
    bool fairness = true;  // reading time, topics per level, repeated texts, worlds' conditions and titles
    bool media = true;  // the sounds the scenes play and the advertisement networks' settings files
    // Checks of the caller's own (what a layer above the scenes draws), run last with the checked folder
    // as the resource root; they add their problems to the list.
    std::function<void(std::vector<ContentProblem>&)> more;
};

struct ContentReport {
    std::vector<ContentProblem> problems;
    ContentStats stats;
};

class ContentChecker {
public:
    // Checks the assets folder at `assetsRoot`. The resource root is switched for the check and put back
    // afterwards. Without label keys in the options they are found by building every registered scene
    // with that content (see SceneLabelKeys), so this runs the engine: call it in a process where no game
    // runs (the lint command, a test's fresh world); the scenes' objects are gone again when it returns.
    static ContentReport Report(const std::string& assetsRoot, const CheckOptions& options);
    static std::vector<ContentProblem> Check(const std::string& assetsRoot, const CheckOptions& options);
    // With every check and the guide beside the assets folder.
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

    // `quizrun lint`: writes one line per problem and a closing summary (with what the content holds) to
    // `out`; returns the exit status (0 when the content is clean, 1 otherwise). An empty `guide` is the
    // one beside the assets folder; `more` as in CheckOptions.
    static int Run(const std::string& assetsRoot, const std::string& guide, std::ostream& out,
                   const std::function<void(std::vector<ContentProblem>&)>& more = {});
};

}  // namespace Tools
