#pragma once
// The plain forms of the content guide ("Take the {c} door." / "走{c}色的门。" -> colour:{c}): every
// text is read by them into the rule it states, so the checker holds the stated rule against the text
// instead of trusting a rule written by the same hand as the answer. A form is built of words and
// placeholders: a placeholder stands for a word of the door vocabulary ({c} a colour, {p} a place, {d} a
// direction, {n} a number, {r} a number of rooms in digits, {f} a fact, {fc} a fact of one colour, read as
// that colour) or for a phrase of
// the guide's "Phrases" table ({a} an instruction, {q} a question about a door, ...), which may hold
// placeholders of its own; a phrase's rule goes into the form's rule in its place.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/checked_content.h"
#include "tools/door_vocabulary.h"
#include "tools/guide_tables.h"

namespace Tools {

class FactTable;

class TextForms {
public:
    struct Reading {
        std::string rule;      // the rule the text gives
        std::string nextRule;  // for a bound text: the rule of the room after it; else empty
        std::string form;      // the form it matched, for messages
        std::string kind;      // the form's kind ("colour", "lesson", ...)
        std::vector<std::string> facts;      // every fact the text names for its own room, in order
        std::vector<std::string> nextFacts;  // and for the next room
        // Colours (door codes) and places (door numbers) that the form's own placeholders read and its
        // rules leave out: the decoy of "Go {d}. No, wait: go {d2}!".
        std::set<int> decoyColours, decoyPlaces;
    };

    // Reads the "Plain forms" table, the "Phrases" and "Lead-ins" ones (either may be missing); rows it
    // cannot use are reported against `file` and left out. The facts give the words of `{f}` and `{fc}`.
    static TextForms Read(const GuideTables::Table& forms, const GuideTables::Table* phrases,
                          const GuideTables::Table* leadIns, const FactTable& facts, const std::string& file,
                          std::vector<ContentProblem>& problems);

    // Every way that `text` (as the content file holds it, "\n" marks included) reads by the forms, one
    // reading for each different pair of rules; empty when it has no form. More than one is a text
    // that says two things.
    std::vector<Reading> ReadingsOf(TextLanguage language, std::string_view text) const;
    // The first of them, if any.
    std::optional<Reading> ReadingOf(TextLanguage language, std::string_view text) const;
    size_t size() const { return forms.size(); }

    // A text as the forms are matched against it: a line break is a space in English (spaces run
    // together, none at the ends) and nothing in Chinese.
    static std::string Normalise(TextLanguage language, std::string_view text);

    struct Segment {
        std::string literal;      // text to match, when `placeholder` is empty
        std::string placeholder;  // "c2"
    };
    struct Pattern {
        TextLanguage language = TextLanguage::English;
        std::string text, rule, nextRule, kind;
        std::vector<Segment> segments;
    };

private:
    struct Word {
        std::string text;
        std::string value;  // as a rule spells it: "red", "up", "2", "snow"
        std::string fact;   // the fact it names, if any
    };
    struct Match;
    class Matcher;

    std::vector<Pattern> forms;
    std::map<std::string, std::vector<Pattern>> phrases[2];  // by slot: English, Chinese
    std::vector<std::string> leadIns[2];
    std::vector<Word> factWords[2], factColourWords[2];

    static std::string KindOf(const std::string& placeholder);
    bool Known(const std::string& placeholder, TextLanguage language) const;
    std::vector<Word> WordsOf(const std::string& kind, TextLanguage language) const;
    std::optional<std::string> Sample(const std::string& placeholder, TextLanguage language, int depth) const;
    std::optional<Pattern> Compile(TextLanguage language, const std::string& text, const std::string& rule,
                                   const std::string& nextRule, const std::string& kind, std::string& error) const;
};

}  // namespace Tools
