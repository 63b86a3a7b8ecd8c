#pragma once
// The answers of a topic file, proven: every entry states its rule, the rule worked out on the room's
// shown doors gives exactly `result`, and each text of each topic, in each language, reads by the plain
// forms of the content guide into that rule (a bound text into its continuation room's rule too). Also,
// for every text: each colour and place it names is in its rule, each fact it names is one no shown
// door can argue with, "Last room!" stands only on the entry that always plays last, and "next room"
// only on a bound entry; and the tutorial teaches each move before a room needs it, in every play order.
#include <cstddef>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class ContentGuide;

class AnswerChecker {
public:
    AnswerChecker(const ContentGuide& guide, std::vector<ContentProblem>& problems, ContentStats& stats)
        : guide(guide), problems(problems), stats(stats) {}

    // `levels`: the numbers of the levels that play the file (level 0, the tutorial, among them or not).
    void Check(const CheckedTopicFile& file, const std::vector<size_t>& levels);

private:
    const ContentGuide& guide;
    std::vector<ContentProblem>& problems;
    ContentStats& stats;
};

}  // namespace Tools
