#pragma once
// The answers of a topic file, proven: every entry states its rule, the rule worked out on the room's
// shown doors gives exactly `result`, and where a text has a plain form of the content guide the rule
// read from the text is the stated one. Also: a knowledge topic's fact is in the reviewed table and its
// room shows no colour a player could argue for, and the two texts name the same colours and places.
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class ContentGuide;

class AnswerChecker {
public:
    AnswerChecker(const ContentGuide& guide, std::vector<ContentProblem>& problems, ContentStats& stats)
        : guide(guide), problems(problems), stats(stats) {}

    void Check(const CheckedTopicFile& file);

private:
    const ContentGuide& guide;
    std::vector<ContentProblem>& problems;
    ContentStats& stats;
};

}  // namespace Tools
