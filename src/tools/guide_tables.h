#pragma once
// The tables of a Markdown page, found by the heading above them: the content guide is written for
// people and read by the checker, so its tables are the one place where the facts and the plain forms
// live. A table is the first run of lines starting with "|" after its heading and before the next heading;
// its first line names the columns, its second is the "|---|" rule, and a cell's surrounding backticks
// are not part of its text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

class GuideTables {
public:
    struct Row {
        size_t line = 0;  // 1-based, in the page
        std::vector<std::string> cells;
    };
    struct Table {
        std::string heading;
        size_t line = 0;  // of the header row
        std::vector<std::string> columns;
        std::vector<Row> rows;

        // The column's index, or -1.
        int Column(std::string_view name) const;
        // The row's cell in that column ("" when the row is shorter or the column is missing).
        static const std::string& Cell(const Row& row, int column);
    };

    static GuideTables Parse(std::string_view page);

    // The table under the heading with this title ("Facts" for "## Facts"), or nullptr.
    const Table* Find(std::string_view heading) const;

private:
    std::vector<Table> tables;
};

}  // namespace Tools
