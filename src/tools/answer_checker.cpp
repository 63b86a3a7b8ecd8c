#include "tools/answer_checker.h"

#include <optional>
#include <set>
#include <string>

#include "tools/content_guide.h"
#include "tools/door_rule.h"
#include "tools/door_vocabulary.h"

namespace Tools {
namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::set<int> ResultSet(const std::string& result) {
    std::set<int> out;
    for (char c : result)
        if (c >= '0' && c <= '4') out.insert(c - '0');
    return out;
}

const char* Name(TextLanguage language) { return language == TextLanguage::English ? "English" : "Chinese"; }

}  // namespace

void AnswerChecker::Check(const CheckedTopicFile& file) {
    const auto& topics = file.topics;
    const auto add = [&](const CheckedTopic& t, std::string reason) { problems.push_back({file.file, t.entry, std::move(reason)}); };

    std::vector<std::optional<DoorRule>> rules(topics.size());
    for (size_t i = 0; i < topics.size(); ++i) {
        const CheckedTopic& t = topics[i];
        if (t.ruleMistyped) {
            add(t, "\"rule\" is not a string");
        } else if (!t.rule) {
            add(t, std::string("has no rule: add a \"rule\" that says what ") +
                       (t.IsContinuation() ? "this room asks (the first text speaks for it)" : "the text asks") +
                       ", in the rule language of the content guide");
        } else {
            std::string error;
            rules[i] = DoorRule::Parse(*t.rule, error);
            if (rules[i])
                ++stats.rules;
            else
                add(t, "rule " + Quote(*t.rule) + " cannot be read: " + error);
        }
    }

    // The rule against the room's doors and its result.
    for (size_t i = 0; i < topics.size(); ++i) {
        const CheckedTopic& t = topics[i];
        if (!rules[i] || t.unreadable.count("color") || t.unreadable.count("noDoors") || t.unreadable.count("result")) continue;
        const DoorRule& rule = *rules[i];
        const RoomDoors room = RoomDoors::Of(t.color, t.noDoors);
        bool listed = true;
        for (const std::string& name : rule.Facts()) {
            const Fact* fact = guide.facts.Find(name);
            if (fact == nullptr) {
                add(t, "rule " + Quote(*t.rule) + " names the fact " + Quote(name) +
                           ", which the content guide's fact table does not list");
                listed = false;
                continue;
            }
            for (int d = 1; d <= 4; ++d)
                if (room.Shown(d) && fact->arguable.count(room.Code(d)))
                    add(t, "the fact " + Quote(name) + " is arguable in this room: door " + std::to_string(d) + " shows " +
                               DoorVocabulary::ColourName(room.Code(d)) + ", a colour players could argue for");
        }
        if (!listed) continue;
        const RuleAnswer answer = rule.Answer(room, guide.facts);
        switch (answer.kind) {
            case RuleAnswer::Kind::NoDoor:
                add(t, "rule " + Quote(*t.rule) + " names no door in this room: " + answer.why +
                           " (a trick topic says what to do then, as in \":else:wait\")");
                break;
            case RuleAnswer::Kind::Ambiguous:
                add(t, "rule " + Quote(*t.rule) + " is ambiguous in this room: " + answer.why);
                break;
            case RuleAnswer::Kind::Doors: {
                const std::set<int> result = ResultSet(t.result);
                if (!result.empty() && result != answer.doors)
                    add(t, "rule " + Quote(*t.rule) + " gives " + RuleAnswer::Describe(answer.doors) + ", but result " +
                               Quote(t.result) + " says " + RuleAnswer::Describe(result));
                break;
            }
        }
    }

    // Rules read from the texts' plain forms; an entry counts as proven when every reading of it agrees.
    std::vector<int> readings(topics.size(), 0), disagreements(topics.size(), 0);
    const auto compare = [&](size_t i, const std::string& read, const std::string& what) {
        if (!rules[i]) return;
        ++readings[i];
        std::string error;
        const auto fromText = DoorRule::Parse(read, error);
        if (fromText && fromText->Canonical() == rules[i]->Canonical()) return;
        ++disagreements[i];
        add(topics[i], what + " reads as rule " + Quote(read) + ", but the stated rule is " + Quote(*topics[i].rule));
    };
    for (size_t i = 0; i < topics.size(); ++i) {
        const CheckedTopic& t = topics[i];
        if (t.IsContinuation()) continue;
        for (const TextLanguage language : {TextLanguage::English, TextLanguage::Chinese}) {
            const std::string& text = language == TextLanguage::English ? t.englishTopic : t.topic;
            if (text.empty()) continue;
            const auto reading = guide.forms.ReadingOf(language, text);
            if (!reading) continue;
            const std::string form = "the " + std::string(Name(language)) + " text (plain form " + Quote(reading->form) + ")";
            compare(i, reading->rule, form);
            if (reading->nextRule.empty()) continue;
            if (t.bindNext != 1 || i + 1 >= topics.size() || !topics[i + 1].IsContinuation())
                add(t, form + " speaks for the next room too, but the entry is not bound to a continuation entry");
            else
                compare(i + 1, reading->nextRule, "the " + std::string(Name(language)) + " text of " + t.entry + " (plain form " +
                                                      Quote(reading->form) + ") for this room");
        }
        if (!t.englishTopic.empty() && !t.topic.empty()) {
            const auto english = guide.words.Find(TextLanguage::English, t.englishTopic);
            const auto chinese = guide.words.Find(TextLanguage::Chinese, t.topic);
            if (!(english == chinese))
                add(t, "the two texts name different doors: the English text names " + DoorWords::Describe(english) +
                           ", the Chinese text " + DoorWords::Describe(chinese));
        }
    }
    for (size_t i = 0; i < topics.size(); ++i)
        if (readings[i] > 0 && disagreements[i] == 0) ++stats.derivedAgreeing;
}

}  // namespace Tools
