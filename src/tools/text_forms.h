#pragma once
// The plain forms of the content guide ("Take the {c} door." / "走{c}色的门。" -> colour:{c}): a text
// that has one of them says its own rule, so the checker can hold the stated rule against the text
// instead of trusting a rule written by the same hand as the answer.
#include <optional>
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
    };

    // Reads the "Plain forms" table (and the "Lead-ins" one, which may be missing); rows it cannot use
    // are reported against `file` and left out. The facts give the words of `{f}`.
    static TextForms Read(const GuideTables::Table& forms, const GuideTables::Table* leadIns, const FactTable& facts,
                          const std::string& file, std::vector<ContentProblem>& problems);

    // The rule that `text` (as the content file holds it, "\n" marks included) states, if it has a form.
    std::optional<Reading> ReadingOf(TextLanguage language, std::string_view text) const;
    size_t size() const { return forms.size(); }

    // A text as the forms are matched against it: a line break is a space in English (spaces run
    // together, none at the ends) and nothing in Chinese.
    static std::string Normalise(TextLanguage language, std::string_view text);

private:
    struct Segment {
        std::string literal;      // text to match, when `placeholder` is empty
        std::string placeholder;  // "c2"
    };
    struct Form {
        TextLanguage language = TextLanguage::English;
        std::string text, rule, nextRule;
        std::vector<Segment> segments;
    };
    std::vector<Form> forms;
    std::vector<std::string> leadIns[2];
    std::vector<DoorVocabulary::Word> factWords[2];  // value: index into factKeys
    std::vector<std::string> factKeys;

    const std::vector<DoorVocabulary::Word>* WordsOf(const std::string& placeholder, TextLanguage language) const;
    std::string ValueName(const std::string& placeholder, int value) const;
    bool Match(const Form& form, size_t segment, std::string_view text, size_t at,
               std::vector<std::pair<std::string, int>>& bound) const;
};

}  // namespace Tools
