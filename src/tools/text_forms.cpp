#include "tools/text_forms.h"

#include <algorithm>
#include <cctype>

#include "tools/door_rule.h"
#include "tools/fact_table.h"

namespace Tools {
namespace {

size_t Index(TextLanguage language) { return language == TextLanguage::English ? 0 : 1; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// English matches without regard to capitals (ASCII letters only; other bytes as they are).
bool SameAt(std::string_view text, size_t at, std::string_view word, TextLanguage language) {
    if (at + word.size() > text.size()) return false;
    if (language == TextLanguage::Chinese) return text.compare(at, word.size(), word) == 0;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != Lower(word[i])) return false;
    return true;
}

// The placeholder's kind is its letters: c colour, p place, d direction, n number, f fact.
std::string KindOf(const std::string& placeholder) {
    size_t end = 0;
    while (end < placeholder.size() && std::isalpha(static_cast<unsigned char>(placeholder[end]))) ++end;
    return placeholder.substr(0, end);
}

}  // namespace

std::string TextForms::Normalise(TextLanguage language, std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lineBreak = text[i] == '\n' || (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n');
        if (lineBreak && text[i] == '\\') ++i;
        if (language == TextLanguage::Chinese) {
            if (!lineBreak) out += text[i];
            continue;
        }
        const char c = lineBreak || text[i] == '\t' || text[i] == '\r' ? ' ' : text[i];
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

const std::vector<DoorVocabulary::Word>* TextForms::WordsOf(const std::string& placeholder, TextLanguage language) const {
    const std::string kind = KindOf(placeholder);
    if (kind == "c") return &DoorVocabulary::ColourWords(language);
    if (kind == "p") return &DoorVocabulary::PlaceWords(language);
    if (kind == "d") return &DoorVocabulary::DirectionWords(language);
    if (kind == "n") return &DoorVocabulary::NumberWords(language);
    if (kind == "f") return &factWords[Index(language)];
    return nullptr;
}

// How a placeholder's value is written in a rule.
std::string TextForms::ValueName(const std::string& placeholder, int value) const {
    const std::string kind = KindOf(placeholder);
    if (kind == "c") return DoorVocabulary::ColourName(value);
    if (kind == "p" || kind == "d") return DoorVocabulary::PositionName(value);
    if (kind == "n") return std::to_string(value);
    return value >= 0 && static_cast<size_t>(value) < factKeys.size() ? factKeys[static_cast<size_t>(value)] : "";
}

TextForms TextForms::Read(const GuideTables::Table& table, const GuideTables::Table* leadIns, const FactTable& facts,
                          const std::string& file, std::vector<ContentProblem>& problems) {
    TextForms out;
    for (const Fact& fact : facts.facts()) {
        const int value = static_cast<int>(out.factKeys.size());
        out.factKeys.push_back(fact.key);
        for (const std::string& name : fact.english) out.factWords[0].push_back({name, value});
        for (const std::string& name : fact.chinese) out.factWords[1].push_back({name, value});
    }
    // Longest names first, so "leaves in summer" is tried before "leaves".
    for (auto& words : out.factWords)
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.text.size() > b.text.size(); });

    const int ruleColumn = table.Column("rule"), nextColumn = table.Column("next room");
    const int columns[2] = {table.Column("English"), table.Column("Chinese")};
    for (const char* column : {"English", "Chinese", "rule", "next room"})
        if (table.Column(column) < 0)
            problems.push_back({file, "Plain forms", "the table has no \"" + std::string(column) + "\" column"});
    if (ruleColumn < 0 || (columns[0] < 0 && columns[1] < 0)) return out;

    for (const auto& row : table.rows) {
        const std::string entry = "Plain forms, line " + std::to_string(row.line);
        const std::string& rule = GuideTables::Table::Cell(row, ruleColumn);
        const std::string& nextRule = GuideTables::Table::Cell(row, nextColumn);
        for (const TextLanguage language : {TextLanguage::English, TextLanguage::Chinese}) {
            const std::string& text = GuideTables::Table::Cell(row, columns[Index(language)]);
            if (text.empty()) continue;
            const std::string name = language == TextLanguage::English ? "English" : "Chinese";
            Form form{language, text, rule, nextRule, {}};
            bool usable = true;
            const auto fail = [&](const std::string& reason) {
                problems.push_back({file, entry, "the " + name + " form \"" + text + "\" " + reason});
                usable = false;
            };
            std::vector<std::string> placeholders;
            const std::string normal = Normalise(language, text);
            for (size_t at = 0; at < normal.size();) {
                const size_t open = normal.find('{', at);
                if (open != at) {
                    form.segments.push_back({normal.substr(at, open == std::string::npos ? std::string::npos : open - at), ""});
                    if (open == std::string::npos) break;
                }
                const size_t close = normal.find('}', open);
                if (close == std::string::npos) {
                    fail("has a \"{\" without its \"}\"");
                    break;
                }
                const std::string placeholder = normal.substr(open + 1, close - open - 1);
                if (out.WordsOf(placeholder, language) == nullptr)
                    fail("has {" + placeholder + "}, which stands for nothing (c, p, d, n or f, with a number to tell two apart)");
                if (!form.segments.empty() && !form.segments.back().placeholder.empty())
                    fail("has two placeholders with nothing between them");
                form.segments.push_back({"", placeholder});
                placeholders.push_back(placeholder);
                at = close + 1;
            }
            if (rule.empty()) fail("has no rule");
            // The rules must read with any words in place of their placeholders.
            for (const std::string* r : {&rule, &nextRule}) {
                if (r->empty() || !usable) continue;
                std::string sample = *r;
                for (size_t open = sample.find('{'); open != std::string::npos; open = sample.find('{', open + 1)) {
                    const size_t close = sample.find('}', open);
                    if (close == std::string::npos) break;
                    const std::string placeholder = sample.substr(open + 1, close - open - 1);
                    if (std::find(placeholders.begin(), placeholders.end(), placeholder) == placeholders.end()) {
                        fail("lacks {" + placeholder + "}, which its rule \"" + *r + "\" uses");
                        break;
                    }
                    const auto* words = out.WordsOf(placeholder, language);
                    sample.replace(open, close - open + 1, words->empty() ? "" : out.ValueName(placeholder, words->front().value));
                }
                std::string error;
                if (usable && !DoorRule::Parse(sample, error)) fail("gives the rule \"" + *r + "\", which cannot be read: " + error);
            }
            if (usable) out.forms.push_back(std::move(form));
        }
    }
    if (leadIns != nullptr) {
        const int english = leadIns->Column("English"), chinese = leadIns->Column("Chinese");
        for (const auto& row : leadIns->rows) {
            if (const auto& t = GuideTables::Table::Cell(row, english); !t.empty()) out.leadIns[0].push_back(Normalise(TextLanguage::English, t));
            if (const auto& t = GuideTables::Table::Cell(row, chinese); !t.empty()) out.leadIns[1].push_back(Normalise(TextLanguage::Chinese, t));
        }
    }
    return out;
}

bool TextForms::Match(const Form& form, size_t segment, std::string_view text, size_t at,
                      std::vector<std::pair<std::string, int>>& bound) const {
    if (segment == form.segments.size()) return at == text.size();
    const Segment& s = form.segments[segment];
    if (s.placeholder.empty())
        return SameAt(text, at, s.literal, form.language) && Match(form, segment + 1, text, at + s.literal.size(), bound);
    const std::optional<int> already = [&]() -> std::optional<int> {
        for (const auto& [name, value] : bound)
            if (name == s.placeholder) return value;
        return std::nullopt;
    }();
    for (const auto& word : *WordsOf(s.placeholder, form.language)) {
        if (already && word.value != *already) continue;
        if (!SameAt(text, at, word.text, form.language)) continue;
        if (!already) bound.push_back({s.placeholder, word.value});
        if (Match(form, segment + 1, text, at + word.text.size(), bound)) return true;
        if (!already) bound.pop_back();
    }
    return false;
}

std::optional<TextForms::Reading> TextForms::ReadingOf(TextLanguage language, std::string_view text) const {
    const std::string normal = Normalise(language, text);
    std::vector<std::string> candidates{normal};
    for (const std::string& lead : leadIns[Index(language)]) {
        if (!SameAt(normal, 0, lead, language)) continue;
        std::string rest = normal.substr(lead.size());
        if (language == TextLanguage::English) {
            if (rest.empty() || rest.front() != ' ') continue;
            rest.erase(0, 1);
        }
        candidates.push_back(rest);
    }
    for (const std::string& candidate : candidates) {
        for (const Form& form : forms) {
            if (form.language != language) continue;
            std::vector<std::pair<std::string, int>> bound;
            if (!Match(form, 0, candidate, 0, bound)) continue;
            const auto fill = [&](std::string rule) {
                for (const auto& [name, value] : bound) {
                    const std::string mark = "{" + name + "}";
                    for (size_t at = rule.find(mark); at != std::string::npos; at = rule.find(mark, at))
                        rule.replace(at, mark.size(), ValueName(name, value));
                }
                return rule;
            };
            return Reading{fill(form.rule), fill(form.nextRule), form.text};
        }
    }
    return std::nullopt;
}

}  // namespace Tools
