#pragma once
// The game's content guide (docs/content.md) as lint reads it, read once for the tests that hold texts
// and rules against its tables. A guide that does not read fails the test that asked for it.
#include <gtest/gtest.h>

#include <vector>

#include "tools/content_checker.h"
#include "tools/content_guide.h"

namespace TestSupport {

inline const Tools::ContentGuide& ShippedGuide() {
    static const Tools::ContentGuide guide = [] {
        std::vector<Tools::ContentProblem> problems;
        Tools::ContentGuide g = Tools::ContentGuide::Read(QUIZRUN_CONTENT_GUIDE, problems);
        EXPECT_TRUE(problems.empty()) << Tools::ContentChecker::Format(problems.front());
        return g;
    }();
    return guide;
}

}  // namespace TestSupport
