#pragma once
// The reviewed facts that knowledge topics ask for ("snow is white"), read from the content guide's
// "Facts" table: each with its colours, the colours a player could argue for, and the words the two
// texts use for it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/checked_content.h"
#include "tools/guide_tables.h"

namespace Tools {

struct Fact {
    std::string key;                   // what a rule names: "fact:snow"
    std::set<int> colours;             // door codes
    std::set<int> arguable;            // door codes a player could argue for
    std::vector<std::string> english;  // the names a text uses: "snow"
    std::vector<std::string> chinese;  // "雪"
};

class FactTable {
public:
    // Reads the table; a row it cannot use is reported against `file` and left out.
    static FactTable Read(const GuideTables::Table& table, const std::string& file, std::vector<ContentProblem>& problems);

    const Fact* Find(std::string_view key) const;
    const std::vector<Fact>& facts() const { return list; }

private:
    std::vector<Fact> list;
};

}  // namespace Tools
