#include "localization/string_table.h"

std::vector<StringTable::Line> StringTable::Lines(std::string_view text) {
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t number = 1;; ++number) {
        const size_t end = text.find('\n', start);
        Line line;
        line.number = number;
        line.whole = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (const size_t eq = line.whole.find('='); eq != std::string_view::npos) {
            line.hasSeparator = true;
            line.key = line.whole.substr(0, eq);
            line.text = line.whole.substr(eq + 1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

std::map<std::string, std::string> StringTable::Texts(std::string_view text) {
    std::map<std::string, std::string> texts;
    if (text.empty()) return texts;
    for (const Line& line : Lines(text))
        if (line.hasSeparator) texts.emplace(std::string(line.key), std::string(line.text));
    return texts;
}

std::string StringTable::Shown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}
