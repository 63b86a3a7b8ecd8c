#pragma once
// The game's two scenes, built with the content under check: the keys their labels ask the string
// tables for, the pictures and sounds they name, and every label (and every topic text in the topic box) laid out
// in each language to see that it fits its rectangle.
#include <map>
#include <string>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

// What the built scenes show, read while they stand: the pictures they name and the labels whose text,
// in either language, does not fit its rectangle.
struct SceneInspection {
    std::map<std::string, std::map<std::string, std::string>> tables;  // table name -> key -> text
    // (topic file, entry, language, text) of every topic the levels play.
    struct TopicText {
        std::string file, entry, language, text;
    };
    std::vector<TopicText> topics;
    std::map<std::string, std::string> pictures;  // sprite -> "scene object path" of its first user
    std::map<std::string, std::string> sounds;    // clip -> "scene object path" of its first player
    std::vector<ContentProblem> problems;
};


class SceneInspector {
public:
    // Builds the game's scenes one after the other and lists their label keys, scene by scene in
    // hierarchy order, inactive objects included; the level scene is built for the first level that
    // can be played. With an inspection, also what they show. A scene that cannot be built is reported
    // in `problems`. The engine run ends afterwards (every object destroyed).
    static std::vector<LabelKey> ReadScenes(std::vector<ContentProblem>& problems, SceneInspection* inspection);
    // The texts of every topic of the levels' topic files, as the topic line shows them in each language.
    static std::vector<SceneInspection::TopicText> TopicTexts();
};

}  // namespace Tools
