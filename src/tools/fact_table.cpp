#include "tools/fact_table.h"

#include "tools/door_vocabulary.h"

namespace Tools {
namespace {

std::vector<std::string> Split(const std::string& cell) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= cell.size()) {
        size_t comma = cell.find(',', start);
        if (comma == std::string::npos) comma = cell.size();
        std::string item = cell.substr(start, comma - start);
        const size_t first = item.find_first_not_of(' ');
        item = first == std::string::npos ? "" : item.substr(first, item.find_last_not_of(' ') - first + 1);
        if (!item.empty()) out.push_back(item);
        start = comma + 1;
    }
    return out;
}

bool IsKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

}  // namespace

FactTable FactTable::Read(const GuideTables::Table& table, const std::string& file, std::vector<ContentProblem>& problems) {
    FactTable out;
    const int key = table.Column("fact"), english = table.Column("English"), chinese = table.Column("Chinese"),
              colours = table.Column("colours"), arguable = table.Column("arguable");
    for (const char* column : {"fact", "English", "Chinese", "colours", "arguable"})
        if (table.Column(column) < 0)
            problems.push_back({file, "Facts", "the table has no \"" + std::string(column) + "\" column"});
    if (key < 0 || colours < 0) return out;

    std::set<std::string> names;
    for (const auto& row : table.rows) {
        Fact fact;
        fact.key = GuideTables::Table::Cell(row, key);
        const std::string entry = "Facts, line " + std::to_string(row.line) + (fact.key.empty() ? "" : " (" + fact.key + ")");
        bool usable = true;
        const auto fail = [&](const std::string& reason) {
            problems.push_back({file, entry, reason});
            usable = false;
        };
        if (!IsKey(fact.key)) fail("the fact's name must be lower-case letters, digits and '-', as a rule writes it");
        if (out.Find(fact.key) != nullptr) fail("the fact is listed twice");
        const auto readColours = [&](int column, std::set<int>& into) {
            for (const std::string& name : Split(GuideTables::Table::Cell(row, column))) {
                if (const auto code = DoorVocabulary::ColourOf(name))
                    into.insert(*code);
                else
                    fail("\"" + name + "\" is not a door colour (white, red, yellow, blue, green)");
            }
        };
        readColours(colours, fact.colours);
        readColours(arguable, fact.arguable);
        if (fact.colours.empty()) fail("the fact has no colour");
        for (int c : fact.arguable)
            if (fact.colours.count(c)) fail("\"" + DoorVocabulary::ColourName(c) + "\" is both its colour and arguable");
        fact.english = Split(GuideTables::Table::Cell(row, english));
        fact.chinese = Split(GuideTables::Table::Cell(row, chinese));
        if (fact.english.empty() || fact.chinese.empty()) fail("the fact needs its English and its Chinese names");
        for (const auto* list : {&fact.english, &fact.chinese})
            for (const std::string& name : *list)
                if (!names.insert(name).second) fail("the name \"" + name + "\" is another fact's too");
        if (usable) out.list.push_back(std::move(fact));
    }
    return out;
}

const Fact* FactTable::Find(std::string_view key) const {
    for (const Fact& f : list)
        if (f.key == key) return &f;
    return nullptr;
}

}  // namespace Tools
