#include "tools/text_forms.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "tools/door_rule.h"
#include "tools/fact_table.h"

namespace Tools {
namespace {

size_t Index(TextLanguage language) { return language == TextLanguage::English ? 0 : 1; }
const char* Name(TextLanguage language) { return language == TextLanguage::English ? "English" : "Chinese"; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// English matches without regard to capitals (ASCII letters only; other bytes as they are).
bool SameAt(std::string_view text, size_t at, std::string_view word, TextLanguage language) {
    if (at + word.size() > text.size()) return false;
    if (language == TextLanguage::Chinese) return text.compare(at, word.size(), word) == 0;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != Lower(word[i])) return false;
    return true;
}

bool IsWordKind(const std::string& kind) {
    return kind == "c" || kind == "p" || kind == "d" || kind == "n" || kind == "r" || kind == "f" || kind == "fc";
}

// Every "{name}" of `rule` replaced by its value.
std::string Fill(std::string rule, const std::vector<std::pair<std::string, std::string>>& binds) {
    for (const auto& [name, value] : binds) {
        const std::string mark = "{" + name + "}";
        for (size_t at = rule.find(mark); at != std::string::npos; at = rule.find(mark, at + value.size()))
            rule.replace(at, mark.size(), value);
    }
    return rule;
}

std::string Canonical(const std::string& rule) {
    if (rule.empty()) return rule;
    std::string error;
    const auto parsed = DoorRule::Parse(rule, error);
    return parsed ? parsed->Canonical() : rule;
}

// A phrase nests in a phrase at most this deep, and a text is given at most this many steps of
// matching: content that goes past either is no text of a topic.
constexpr int kMaxDepth = 6;
constexpr size_t kMaxSteps = 400000;

}  // namespace

struct TextForms::Match {
    std::vector<std::pair<std::string, std::string>> binds;  // placeholder -> value as a rule spells it
    std::vector<std::vector<std::string>> facts;             // the facts each bound value names
};

// Walks every way a pattern matches a text, depth first, calling `done` with the end of each.
class TextForms::Matcher {
public:
    using Done = std::function<bool(size_t end, Match& match)>;  // false stops the walk

    Matcher(const TextForms& forms, TextLanguage language, std::string_view text)
        : forms(forms), language(language), text(text) {}

    bool Run(const Pattern& p, size_t segment, size_t at, Match& m, int depth, const Done& done) {
        if (++steps > kMaxSteps) return false;
        if (segment == p.segments.size()) return done(at, m);
        const Segment& s = p.segments[segment];
        if (s.placeholder.empty())
            return !SameAt(text, at, s.literal, language) || Run(p, segment + 1, at + s.literal.size(), m, depth, done);
        const std::string kind = KindOf(s.placeholder);
        // By index: deeper steps add to the list, and may move it.
        const size_t bound = static_cast<size_t>(
            std::find_if(m.binds.begin(), m.binds.end(), [&](const auto& b) { return b.first == s.placeholder; }) - m.binds.begin());
        const std::optional<std::string> already = bound == m.binds.size() ? std::nullopt : std::optional(m.binds[bound].second);
        const auto next = [&](size_t end, const std::string& value, const std::vector<std::string>& facts) {
            if (already && *already != value) return true;
            if (already) {
                // Named again: its facts join the first naming's.
                const size_t before = m.facts[bound].size();
                m.facts[bound].insert(m.facts[bound].end(), facts.begin(), facts.end());
                const bool go = Run(p, segment + 1, end, m, depth, done);
                m.facts[bound].resize(before);
                return go;
            }
            m.binds.push_back({s.placeholder, value});
            m.facts.push_back(facts);
            const bool go = Run(p, segment + 1, end, m, depth, done);
            m.binds.pop_back();
            m.facts.pop_back();
            return go;
        };
        if (IsWordKind(kind)) {
            std::vector<Word> words = forms.WordsOf(kind, language);
            // A place or direction named again may take either wording: "Go {d}. No {d} door?".
            if (already && (kind == "p" || kind == "d")) {
                const auto other = forms.WordsOf(kind == "p" ? "d" : "p", language);
                words.insert(words.end(), other.begin(), other.end());
            }
            for (const Word& w : words) {
                if (!SameAt(text, at, w.text, language)) continue;
                std::vector<std::string> facts;
                if (!w.fact.empty()) facts.push_back(w.fact);
                if (!next(at + w.text.size(), w.value, facts)) return false;
            }
            return true;
        }
        for (const SlotMatch& slot : SlotMatches(kind, at, depth))
            if (!next(slot.end, slot.value, slot.facts)) return false;
        return true;
    }

    bool exhausted() const { return steps > kMaxSteps; }

private:
    struct SlotMatch {
        size_t end;
        std::string value;
        std::vector<std::string> facts;
    };

    // Every way a phrase of the slot matches from `at`, worked out once for each place in the text:
    // the outer forms then only walk the list (without it, nested slots try the same phrases again and
    // again). A slot met again at the same place while its list is being made (a phrase that begins
    // with its own slot) adds nothing.
    const std::vector<SlotMatch>& SlotMatches(const std::string& kind, size_t at, int depth) {
        static const std::vector<SlotMatch> none;
        const auto key = std::make_pair(kind, at);
        if (const auto it = memo.find(key); it != memo.end()) return it->second;
        if (depth >= kMaxDepth || !making.insert(key).second) return none;
        std::vector<SlotMatch> found;
        const auto rows = forms.phrases[Index(language)].find(kind);
        if (rows != forms.phrases[Index(language)].end())
            for (const Pattern& phrase : rows->second) {
                Match local;
                Run(phrase, 0, at, local, depth + 1, [&](size_t end, Match& inner) {
                    // The phrase names the facts of the values its rule takes in.
                    SlotMatch m{end, Fill(phrase.rule, inner.binds), {}};
                    for (size_t i = 0; i < inner.binds.size(); ++i)
                        if (phrase.rule.find("{" + inner.binds[i].first + "}") != std::string::npos)
                            m.facts.insert(m.facts.end(), inner.facts[i].begin(), inner.facts[i].end());
                    const bool known = std::any_of(found.begin(), found.end(), [&](const SlotMatch& f) {
                        return f.end == m.end && f.value == m.value && f.facts == m.facts;
                    });
                    if (!known) found.push_back(std::move(m));
                    return true;
                });
            }
        making.erase(key);
        return memo[key] = std::move(found);
    }

    std::map<std::pair<std::string, size_t>, std::vector<SlotMatch>> memo;
    std::set<std::pair<std::string, size_t>> making;

private:
    const TextForms& forms;
    TextLanguage language;
    std::string_view text;
    size_t steps = 0;
};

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

// The placeholder's kind is its letters: "c2" is a colour, "a3" an instruction.
std::string TextForms::KindOf(const std::string& placeholder) {
    size_t end = 0;
    while (end < placeholder.size() && std::isalpha(static_cast<unsigned char>(placeholder[end]))) ++end;
    return placeholder.substr(0, end);
}

bool TextForms::Known(const std::string& placeholder, TextLanguage language) const {
    const std::string kind = KindOf(placeholder);
    if (kind.empty() || kind.size() + 1 < placeholder.size()) return false;  // letters, then one digit at most
    if (kind.size() < placeholder.size() && !std::isdigit(static_cast<unsigned char>(placeholder.back()))) return false;
    return IsWordKind(kind) || phrases[Index(language)].count(kind) > 0;
}

std::vector<TextForms::Word> TextForms::WordsOf(const std::string& kind, TextLanguage language) const {
    std::vector<Word> out;
    const auto add = [&](const std::vector<DoorVocabulary::Word>& words, auto name) {
        for (const auto& w : words) out.push_back({w.text, name(w.value), ""});
    };
    if (kind == "c") add(DoorVocabulary::ColourWords(language), DoorVocabulary::ColourName);
    if (kind == "p") add(DoorVocabulary::PlaceWords(language), DoorVocabulary::PositionName);
    if (kind == "d") add(DoorVocabulary::DirectionWords(language), DoorVocabulary::PositionName);
    if (kind == "n") add(DoorVocabulary::NumberWords(language), [](int n) { return std::to_string(n); });
    if (kind == "r") add(DoorVocabulary::RoomCountWords(), [](int n) { return std::to_string(n); });
    if (kind == "f") return factWords[Index(language)];
    if (kind == "fc") return factColourWords[Index(language)];
    return out;
}

// A value that the placeholder can take, to try a form's rule with (nullopt: it can take none).
std::optional<std::string> TextForms::Sample(const std::string& placeholder, TextLanguage language, int depth) const {
    const std::string kind = KindOf(placeholder);
    if (IsWordKind(kind)) {
        const auto words = WordsOf(kind, language);
        if (words.empty()) return std::nullopt;
        return words.front().value;
    }
    if (depth >= kMaxDepth) return std::nullopt;
    const auto rows = phrases[Index(language)].find(kind);
    if (rows == phrases[Index(language)].end()) return std::nullopt;
    for (const Pattern& phrase : rows->second) {
        std::vector<std::pair<std::string, std::string>> binds;
        bool ok = true;
        for (const Segment& s : phrase.segments) {
            if (s.placeholder.empty()) continue;
            const auto value = Sample(s.placeholder, language, depth + 1);
            if (!value) ok = false;
            else binds.push_back({s.placeholder, *value});
        }
        if (ok) return Fill(phrase.rule, binds);
    }
    return std::nullopt;
}

std::optional<TextForms::Pattern> TextForms::Compile(TextLanguage language, const std::string& text, const std::string& rule,
                                                    const std::string& nextRule, const std::string& kind,
                                                    std::string& error) const {
    Pattern p{language, text, rule, nextRule, kind, {}};
    std::vector<std::string> placeholders;
    const std::string normal = Normalise(language, text);
    for (size_t at = 0; at < normal.size();) {
        const size_t open = normal.find('{', at);
        if (open != at) {
            p.segments.push_back({normal.substr(at, open == std::string::npos ? std::string::npos : open - at), ""});
            if (open == std::string::npos) break;
        }
        const size_t close = normal.find('}', open);
        if (close == std::string::npos) {
            error = "has a \"{\" without its \"}\"";
            return std::nullopt;
        }
        const std::string placeholder = normal.substr(open + 1, close - open - 1);
        if (!Known(placeholder, language)) {
            error = "has {" + placeholder + "}, which stands for nothing (c, p, d, n, r, f, fc or a slot of the phrases, "
                    "with a digit to tell two apart)";
            return std::nullopt;
        }
        p.segments.push_back({"", placeholder});
        placeholders.push_back(placeholder);
        at = close + 1;
    }
    if (p.segments.empty()) {
        error = "is empty";
        return std::nullopt;
    }
    for (const std::string* r : {&rule, &nextRule})
        for (size_t open = r->find('{'); open != std::string::npos; open = r->find('{', open + 1)) {
            const size_t close = r->find('}', open);
            const std::string placeholder = r->substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
            if (std::find(placeholders.begin(), placeholders.end(), placeholder) == placeholders.end()) {
                error = "lacks {" + placeholder + "}, which its rule \"" + *r + "\" uses";
                return std::nullopt;
            }
        }
    return p;
}

TextForms TextForms::Read(const GuideTables::Table& table, const GuideTables::Table* phraseTable,
                          const GuideTables::Table* leadIns, const FactTable& facts, const std::string& file,
                          std::vector<ContentProblem>& problems) {
    TextForms out;
    for (const Fact& fact : facts.facts()) {
        const std::string colour = fact.colours.size() == 1 ? DoorVocabulary::ColourName(*fact.colours.begin()) : "";
        for (size_t l = 0; l < 2; ++l)
            for (const std::string& name : l == 0 ? fact.english : fact.chinese) {
                out.factWords[l].push_back({name, fact.key, fact.key});
                if (!colour.empty()) out.factColourWords[l].push_back({name, colour, fact.key});
            }
    }
    // Longest names first, so "leaves in summer" is tried before "leaves".
    for (auto* lists : {&out.factWords, &out.factColourWords})
        for (auto& words : *lists)
            std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.text.size() > b.text.size(); });

    const auto each = [&](const GuideTables::Table& t, const std::string& heading, const auto& use) {
        const int columns[2] = {t.Column("English"), t.Column("Chinese")};
        for (const auto& row : t.rows)
            for (const TextLanguage language : {TextLanguage::English, TextLanguage::Chinese}) {
                const std::string& text = GuideTables::Table::Cell(row, columns[Index(language)]);
                if (text.empty()) continue;
                std::string error;
                use(row, language, text, error);
                if (!error.empty())
                    problems.push_back({file, heading + ", line " + std::to_string(row.line),
                                        std::string("the ") + Name(language) + " form \"" + text + "\" " + error});
            }
    };

    if (phraseTable != nullptr) {
        const int slot = phraseTable->Column("slot"), rule = phraseTable->Column("rule");
        for (const char* column : {"slot", "English", "Chinese", "rule"})
            if (phraseTable->Column(column) < 0)
                problems.push_back({file, "Phrases", "the table has no \"" + std::string(column) + "\" column"});
        // Every slot first, so that a phrase may use any of them.
        for (const auto& row : phraseTable->rows) {
            const std::string& name = GuideTables::Table::Cell(row, slot);
            const bool usable = !name.empty() && KindOf(name) == name && !IsWordKind(name);
            if (!usable) {
                problems.push_back({file, "Phrases, line " + std::to_string(row.line),
                                    "the slot \"" + name + "\" is not a name of letters that no word placeholder has"});
                continue;
            }
            for (auto& byLanguage : out.phrases) byLanguage[name];
        }
        std::map<std::string, std::vector<Pattern>> compiled[2];
        each(*phraseTable, "Phrases", [&](const GuideTables::Row& row, TextLanguage language, const std::string& text, std::string& error) {
            const std::string& name = GuideTables::Table::Cell(row, slot);
            if (!out.phrases[Index(language)].count(name)) return;
            if (auto p = out.Compile(language, text, GuideTables::Table::Cell(row, rule), "", name, error))
                compiled[Index(language)][name].push_back(std::move(*p));
        });
        for (size_t l = 0; l < 2; ++l)
            for (auto& [name, rows] : compiled[l]) out.phrases[l][name] = std::move(rows);
    }

    const int kindColumn = table.Column("kind"), ruleColumn = table.Column("rule"), nextColumn = table.Column("next room");
    for (const char* column : {"kind", "English", "Chinese", "rule", "next room"})
        if (table.Column(column) < 0)
            problems.push_back({file, "Plain forms", "the table has no \"" + std::string(column) + "\" column"});
    if (ruleColumn < 0) return out;
    each(table, "Plain forms", [&](const GuideTables::Row& row, TextLanguage language, const std::string& text, std::string& error) {
        const std::string& rule = GuideTables::Table::Cell(row, ruleColumn);
        const std::string& nextRule = GuideTables::Table::Cell(row, nextColumn);
        if (rule.empty()) {
            error = "has no rule";
            return;
        }
        auto p = out.Compile(language, text, rule, nextRule, GuideTables::Table::Cell(row, kindColumn), error);
        if (!p) return;
        // The rules must read with any words and phrases in place of their placeholders.
        std::vector<std::pair<std::string, std::string>> binds;
        for (const Segment& s : p->segments) {
            if (s.placeholder.empty()) continue;
            const auto value = out.Sample(s.placeholder, language, 0);
            if (!value) {
                error = "has {" + s.placeholder + "}, which no phrase of the table can fill";
                return;
            }
            binds.push_back({s.placeholder, *value});
        }
        for (const std::string* r : {&rule, &nextRule}) {
            if (r->empty()) continue;
            std::string parseError;
            if (!DoorRule::Parse(Fill(*r, binds), parseError)) {
                error = "gives the rule \"" + *r + "\", which cannot be read: " + parseError;
                return;
            }
        }
        out.forms.push_back(std::move(*p));
    });
    if (leadIns != nullptr) {
        const int english = leadIns->Column("English"), chinese = leadIns->Column("Chinese");
        for (const auto& row : leadIns->rows) {
            if (const auto& t = GuideTables::Table::Cell(row, english); !t.empty()) out.leadIns[0].push_back(Normalise(TextLanguage::English, t));
            if (const auto& t = GuideTables::Table::Cell(row, chinese); !t.empty()) out.leadIns[1].push_back(Normalise(TextLanguage::Chinese, t));
        }
    }
    return out;
}

std::vector<TextForms::Reading> TextForms::ReadingsOf(TextLanguage language, std::string_view text) const {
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
    std::vector<Reading> readings;
    std::set<std::pair<std::string, std::string>> seen;
    for (const std::string& candidate : candidates) {
        Matcher matcher(*this, language, candidate);
        for (const Pattern& form : forms) {
            if (form.language != language) continue;
            Match m;
            const bool go = matcher.Run(form, 0, 0, m, 0, [&](size_t end, Match& match) {
                if (end != candidate.size()) return true;
                Reading r{Fill(form.rule, match.binds), Fill(form.nextRule, match.binds), form.text, form.kind, {}, {}, {}, {}};
                for (size_t i = 0; i < match.binds.size(); ++i) {
                    const auto& [name, value] = match.binds[i];
                    const std::string mark = "{" + name + "}";
                    for (auto [rule, facts] : {std::pair{&form.rule, &r.facts}, std::pair{&form.nextRule, &r.nextFacts}})
                        if (rule->find(mark) != std::string::npos)
                            for (const std::string& fact : match.facts[i])
                                if (std::find(facts->begin(), facts->end(), fact) == facts->end()) facts->push_back(fact);
                    if (form.rule.find(mark) != std::string::npos || form.nextRule.find(mark) != std::string::npos) continue;
                    const std::string kind = KindOf(name);
                    if (kind == "c")
                        if (const auto c = DoorVocabulary::ColourOf(value)) r.decoyColours.insert(*c);
                    if (kind == "p" || kind == "d")
                        if (const auto d = DoorVocabulary::PositionOf(value)) r.decoyPlaces.insert(*d);
                }
                if (seen.insert({Canonical(r.rule), Canonical(r.nextRule)}).second) readings.push_back(std::move(r));
                return readings.size() < 2;  // two readings already say the text is unclear
            });
            if (!go) break;
        }
        if (!readings.empty() || matcher.exhausted()) break;
    }
    return readings;
}

std::optional<TextForms::Reading> TextForms::ReadingOf(TextLanguage language, std::string_view text) const {
    auto readings = ReadingsOf(language, text);
    if (readings.empty()) return std::nullopt;
    return std::move(readings.front());
}

}  // namespace Tools
