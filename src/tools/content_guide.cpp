#include "tools/content_guide.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/guide_tables.h"

namespace fs = std::filesystem;

namespace Tools {

std::string ContentGuide::Beside(const std::string& assetsRoot) {
    return (fs::path(assetsRoot) / ".." / "docs" / "content.md").lexically_normal().string();
}

ContentGuide ContentGuide::Read(const std::string& path, std::vector<ContentProblem>& problems) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!fs::is_regular_file(path, ec) || !in) {
        problems.push_back({path, "",
                            "is missing: without the content guide no rule, fact or plain form can be checked "
                            "(quizrun lint --guide FILE names another)"});
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromText(text, path, problems);
}

ContentGuide ContentGuide::FromText(const std::string& text, const std::string& file, std::vector<ContentProblem>& problems) {
    ContentGuide guide;
    const GuideTables tables = GuideTables::Parse(text);
    const GuideTables::Table* facts = tables.Find("Facts");
    const GuideTables::Table* forms = tables.Find("Plain forms");
    if (facts == nullptr) problems.push_back({file, "", "has no table under the heading \"Facts\""});
    if (forms == nullptr) problems.push_back({file, "", "has no table under the heading \"Plain forms\""});
    if (facts == nullptr || forms == nullptr) return guide;
    guide.facts = FactTable::Read(*facts, file, problems);
    guide.forms = TextForms::Read(*forms, tables.Find("Phrases"), tables.Find("Lead-ins"), guide.facts, file, problems);
    std::vector<std::string> nonWords;
    if (const GuideTables::Table* words = tables.Find("Words that name no door")) {
        const int chinese = words->Column("Chinese");
        for (const auto& row : words->rows)
            if (const auto& w = GuideTables::Table::Cell(row, chinese); !w.empty()) nonWords.push_back(w);
    }
    guide.words = DoorWords(std::move(nonWords), guide.facts);
    guide.available = true;
    return guide;
}

}  // namespace Tools
