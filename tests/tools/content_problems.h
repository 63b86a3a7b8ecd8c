#pragma once
// What the content checker's tests expect of its report: problems named by file, entry and a part of
// the reason, and nothing else reported; and a copy of the clean fixture (tests/fixtures/lint/good) to
// break one thing in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/temp_dir.h"
#include "tools/content_checker.h"

namespace ContentTests {

struct Expected {
    const char* file;
    const char* entry;
    const char* reason;  // a part of the reason
};

inline bool Matches(const Tools::ContentProblem& p, const Expected& e) {
    return p.file == e.file && p.entry == e.entry && p.reason.find(e.reason) != std::string::npos;
}

// Every expected problem is reported, and nothing else is.
inline void ExpectExactly(const std::vector<Tools::ContentProblem>& problems, const std::vector<Expected>& expected) {
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& p : problems) found = found || Matches(p, e);
        EXPECT_TRUE(found) << "not reported: " << e.file << ": " << e.entry << ": ..." << e.reason << "...";
    }
    for (const auto& p : problems) {
        bool known = false;
        for (const auto& e : expected) known = known || Matches(p, e);
        EXPECT_TRUE(known) << "unexpected: " << Tools::ContentChecker::Format(p);
    }
}

// The clean fixture in a folder of its own: four levels of one topic file (six seconds each), one world.
class GoodContent {
public:
    static inline const std::string kFolder = std::string(QUIZRUN_TEST_FIXTURES) + "/lint/good";
    static inline const std::vector<Tools::LabelKey> kLabels = {{"StartSpace", "Canvas/btn_OK/Text", "btn_OK"}};

    GoodContent() {
        std::filesystem::copy(kFolder, dir.path, std::filesystem::copy_options::recursive);
        topics = nlohmann::json::parse(ReadFile(dir / "Datas/topics.json"));
    }

    // The topic entry with this id.
    nlohmann::json& Topic(int id) {
        for (auto& t : topics["topicDataList"])
            if (t["id"] == id) return t;
        throw std::out_of_range("no topic " + std::to_string(id));
    }
    nlohmann::json& List() { return topics["topicDataList"]; }

    // Every check, against the game's content guide, with the fixture's one label.
    std::vector<Tools::ContentProblem> Check() {
        WriteFile(dir / "Datas/topics.json", topics.dump(1));
        Tools::CheckOptions options;
        options.guide = QUIZRUN_CONTENT_GUIDE;
        options.labelKeys = kLabels;
        options.media = false;  // the fixture carries no sounds or settings
        return Tools::ContentChecker::Check(dir.path.string(), options);
    }

    TempDir dir;
    nlohmann::json topics;
};

}  // namespace ContentTests
