#include "tools/guide_tables.h"

namespace Tools {
namespace {

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Cells(std::string_view line) {
    line = Trim(line);
    if (!line.empty() && line.front() == '|') line.remove_prefix(1);
    if (!line.empty() && line.back() == '|') line.remove_suffix(1);
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        const size_t bar = line.find('|', start);
        std::string_view cell = Trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') cell = cell.substr(1, cell.size() - 2);
        cells.emplace_back(cell);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return cells;
}

bool IsRule(const std::vector<std::string>& cells) {
    for (const auto& c : cells)
        if (c.empty() || c.find_first_not_of("-: ") != std::string::npos) return false;
    return !cells.empty();
}

}  // namespace

int GuideTables::Table::Column(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& GuideTables::Table::Cell(const Row& row, int column) {
    static const std::string kNone;
    return column >= 0 && static_cast<size_t>(column) < row.cells.size() ? row.cells[static_cast<size_t>(column)] : kNone;
}

GuideTables GuideTables::Parse(std::string_view page) {
    GuideTables out;
    std::string heading;
    bool tableDone = true;  // until a heading opens a section, no table is taken
    Table* open = nullptr;
    size_t number = 0;
    for (size_t start = 0; start <= page.size();) {
        size_t end = page.find('\n', start);
        if (end == std::string_view::npos) end = page.size();
        const std::string_view line = Trim(page.substr(start, end - start));
        ++number;
        start = end + 1;
        if (!line.empty() && line.front() == '#') {
            const size_t text = line.find_first_not_of('#');
            heading = std::string(Trim(line.substr(text == std::string_view::npos ? line.size() : text)));
            tableDone = false;
            open = nullptr;
            continue;
        }
        if (!line.empty() && line.front() == '|') {
            if (tableDone && open == nullptr) continue;
            if (open == nullptr) {
                out.tables.push_back({heading, number, Cells(line), {}});
                open = &out.tables.back();
                tableDone = true;
            } else if (open->rows.empty() && IsRule(Cells(line)) && open->line + 1 == number) {
                continue;
            } else {
                open->rows.push_back({number, Cells(line)});
            }
            continue;
        }
        open = nullptr;  // the table ended; later tables of this section are for people only
    }
    return out;
}

const GuideTables::Table* GuideTables::Find(std::string_view heading) const {
    for (const Table& t : tables)
        if (t.heading == heading) return &t;
    return nullptr;
}

}  // namespace Tools
