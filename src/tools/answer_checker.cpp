#include "tools/answer_checker.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "tools/content_guide.h"
#include "tools/door_rule.h"
#include "tools/door_vocabulary.h"
#include "tools/play_orders.h"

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

// "level 4", "levels 1, 2 and 3", "no level".
std::string LevelNames(const std::vector<size_t>& levels) {
    if (levels.empty()) return "no level";
    std::string out = levels.size() == 1 ? "level " : "levels ";
    for (size_t i = 0; i < levels.size(); ++i)
        out += (i == 0 ? "" : i + 1 == levels.size() ? " and " : ", ") + std::to_string(levels[i]);
    return out;
}

// "waiting", "up", "up and waiting": the moves of a set of answers (0 waiting, 1 to 4 the doors).
std::string Moves(uint32_t mask) {
    std::vector<std::string> names;
    for (int d = 1; d <= 4; ++d)
        if (mask & (1u << d)) names.push_back("a swipe " + DoorVocabulary::PositionName(d));
    if (mask & 1u) names.push_back("waiting");
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out;
}

uint32_t Mask(const std::set<int>& answers) {
    uint32_t mask = 0;
    for (int a : answers) mask |= 1u << a;
    return mask;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool HasWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + word.size();
        const bool after = end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
        if (before && after) return true;
    }
    return false;
}

// The text says that its room is the level's last, or that it speaks for the next room.
bool SaysLastRoom(TextLanguage language, const std::string& normal) {
    return language == TextLanguage::English ? HasWord(Lower(normal), "last room") : normal.find("最后一间") != std::string::npos;
}
bool SaysNextRoom(TextLanguage language, const std::string& normal) {
    return language == TextLanguage::English ? HasWord(Lower(normal), "next") : normal.find("下一") != std::string::npos;
}

std::string NamedList(const std::set<int>& colours, const std::set<int>& places) {
    static const char* const kPlaces[] = {"", "top", "right", "bottom", "left"};
    std::vector<std::string> parts;
    for (int c : colours) parts.push_back(DoorVocabulary::ColourName(c));
    for (int p : places) parts.push_back(std::string("the ") + kPlaces[p] + " door");
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return out;
}

}  // namespace

void AnswerChecker::Check(const CheckedTopicFile& file, const std::vector<size_t>& levels) {
    const auto& topics = file.topics;
    std::set<std::string> said;  // each problem once
    const auto add = [&](const CheckedTopic& t, std::string reason) {
        if (said.insert(t.entry + "\n" + reason).second) problems.push_back({file.file, t.entry, std::move(reason)});
    };
    const std::string where = LevelNames(levels);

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

    const auto roomOf = [&](const CheckedTopic& t) -> std::optional<RoomDoors> {
        if (t.unreadable.count("color") || t.unreadable.count("noDoors")) return std::nullopt;
        return RoomDoors::Of(t.color, t.noDoors);
    };
    // A fact is fair in a room where no shown door has a colour a player could argue for.
    const auto checkFact = [&](const CheckedTopic& t, const std::string& name, const CheckedTopic& room) {
        const Fact* fact = guide.facts.Find(name);
        const auto doors = roomOf(room);
        if (fact == nullptr || !doors) return;
        for (int d = 1; d <= 4; ++d)
            if (doors->Shown(d) && fact->arguable.count(doors->Code(d)))
                add(t, "the fact " + Quote(name) + " is arguable in " + (&t == &room ? "this room" : "the next room") + ": door " +
                           std::to_string(d) + " shows " + DoorVocabulary::ColourName(doors->Code(d)) +
                           ", a colour players could argue for");
    };

    std::vector<PlayOrders::Entry> entries;
    for (const CheckedTopic& t : topics) entries.push_back({t.bindNext == 1, t.IsContinuation()});

    // A rule's answer in its room. The room before is known to the second room of a bound pair alone;
    // the rooms-left counter (the level's rooms, this one counted, less those played) is known where
    // every place the shuffle can give the entry leads to the same answer.
    std::optional<std::vector<std::set<size_t>>> places;
    const auto answerOf = [&](size_t i, const DoorRule& rule, const RoomDoors& room) {
        RoomContext context;
        std::optional<RoomDoors> before;
        if (i > 0 && topics[i].IsContinuation() && topics[i - 1].bindNext == 1) before = roomOf(topics[i - 1]);
        if (before) context.before = &*before;
        if (!rule.ReadsRoomsLeft()) return rule.Answer(room, guide.facts, context);
        if (!places) places = PlayOrders::Positions(entries);
        if ((*places)[i].empty())
            return RuleAnswer{RuleAnswer::Kind::Ambiguous, {}, "the level has too many play orders to know what the rooms-left counter shows"};
        std::optional<RuleAnswer> first;
        int firstLeft = 0;
        for (size_t place : (*places)[i]) {
            const int left = static_cast<int>(topics.size() - place);
            context.roomsLeft = left;
            RuleAnswer answer = rule.Answer(room, guide.facts, context);
            if (answer.kind != RuleAnswer::Kind::Doors) {
                answer.why += " (with " + std::to_string(left) + " rooms left)";
                return answer;
            }
            if (!first) {
                first = std::move(answer);
                firstLeft = left;
            } else if (answer.doors != first->doors) {
                return RuleAnswer{RuleAnswer::Kind::Ambiguous, {},
                                  "the shuffle can play it with " + std::to_string(firstLeft) + " or " + std::to_string(left) +
                                      " rooms left, and the rule gives " + RuleAnswer::Describe(first->doors) + " for one and " +
                                      RuleAnswer::Describe(answer.doors) + " for the other"};
            }
        }
        return *first;
    };

    // The rule against the room's doors and its result.
    for (size_t i = 0; i < topics.size(); ++i) {
        const CheckedTopic& t = topics[i];
        if (!rules[i] || t.unreadable.count("result")) continue;
        const auto room = roomOf(t);
        if (!room) continue;
        const DoorRule& rule = *rules[i];
        bool listed = true;
        for (const std::string& name : rule.Facts()) {
            if (guide.facts.Find(name) == nullptr) {
                add(t, "rule " + Quote(*t.rule) + " names the fact " + Quote(name) +
                           ", which the content guide's fact table does not list");
                listed = false;
                continue;
            }
            checkFact(t, name, t);
        }
        if (!listed) continue;
        const RuleAnswer answer = answerOf(i, rule, *room);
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

    // Which entries can play last, for "Last room!".
    const auto playsLast = [&](size_t i) { return PlayOrders::AlwaysLast(entries, i); };

    // Every text read into its rule; a lesson form marks what the tutorial teaches.
    std::vector<uint32_t> teaches(topics.size(), 0);
    const auto agrees = [&](size_t i, const std::string& read) {
        std::string error;
        const auto fromText = DoorRule::Parse(read, error);
        return rules[i] && fromText && fromText->Canonical() == rules[i]->Canonical();
    };
    for (size_t i = 0; i < topics.size(); ++i) {
        const CheckedTopic& t = topics[i];
        if (t.IsContinuation()) continue;
        const bool bound = t.bindNext == 1 && i + 1 < topics.size() && topics[i + 1].IsContinuation();
        int proven = 0, nextProven = 0;
        for (const TextLanguage language : {TextLanguage::English, TextLanguage::Chinese}) {
            const std::string& text = language == TextLanguage::English ? t.englishTopic : t.topic;
            const std::string name = Name(language);
            const std::string normal = TextForms::Normalise(language, text);
            if (normal.empty()) {
                if (!t.unreadable.count(language == TextLanguage::English ? "englishTopic" : "topic"))
                    add(t, "has no " + name + " text");
                continue;
            }
            if (SaysLastRoom(language, normal) && !playsLast(i))
                add(t, "the " + name + " text says it is the last room, but this entry does not play last in every order "
                       "the shuffle can give (only the file's last entry does)");
            if (SaysNextRoom(language, normal) && t.bindNext != 1)
                add(t, "the " + name + " text speaks of the next room, but the entry's bindNext is not 1");

            const auto readings = guide.forms.ReadingsOf(language, text);
            if (readings.empty()) {
                add(t, "the " + name + " text of " + where + " cannot be read: it has none of the content guide's plain "
                       "forms (rewrite it in one, or add its form to the guide)");
                continue;
            }
            if (readings.size() > 1) {
                add(t, "the " + name + " text reads two ways: as rule " + Quote(readings[0].rule) + " (plain form " +
                           Quote(readings[0].form) + ") and as rule " + Quote(readings[1].rule) + " (plain form " +
                           Quote(readings[1].form) + ")");
                continue;
            }
            const TextForms::Reading& r = readings.front();
            const std::string form = "the " + name + " text (plain form " + Quote(r.form) + ")";
            if (rules[i] && !agrees(i, r.rule))
                add(t, form + " reads as rule " + Quote(r.rule) + ", but the stated rule is " + Quote(*t.rule));
            else if (rules[i])
                ++proven;
            if (r.kind == "lesson" && rules[i])
                if (const auto room = roomOf(t)) {
                    const RuleAnswer answer = answerOf(i, *rules[i], *room);
                    if (answer.kind == RuleAnswer::Kind::Doors) teaches[i] |= Mask(answer.doors);
                }
            if (!r.nextRule.empty()) {
                if (!bound) {
                    add(t, form + " speaks for the next room too, but the entry is not bound to a continuation entry");
                } else if (!agrees(i + 1, r.nextRule)) {
                    if (rules[i + 1])
                        add(topics[i + 1], "the " + name + " text of " + t.entry + " (plain form " + Quote(r.form) +
                                               ") reads for this room as rule " + Quote(r.nextRule) + ", but the stated rule is " +
                                               Quote(*topics[i + 1].rule));
                } else {
                    ++nextProven;
                }
            } else if (bound) {
                add(t, form + " does not say what the next room, " + topics[i + 1].entry + ", asks");
            }
            // Every fact the text names, in a "not" or a condition too.
            for (const std::string& fact : r.facts) checkFact(t, fact, t);
            if (bound)
                for (const std::string& fact : r.nextFacts) checkFact(t, fact, topics[i + 1]);
            // Every colour and place the text names must be in its rules (a form's decoy aside).
            std::set<int> colours = r.decoyColours, places = r.decoyPlaces;
            for (const std::string* rule : {&r.rule, &r.nextRule}) {
                std::string error;
                if (const auto parsed = DoorRule::Parse(*rule, error)) {
                    const auto c = parsed->Colours(), p = parsed->Places();
                    colours.insert(c.begin(), c.end());
                    places.insert(p.begin(), p.end());
                }
            }
            const auto named = guide.words.Find(language, text);
            std::set<int> strayColours, strayPlaces;
            std::set_difference(named.colours.begin(), named.colours.end(), colours.begin(), colours.end(),
                                std::inserter(strayColours, strayColours.end()));
            std::set_difference(named.places.begin(), named.places.end(), places.begin(), places.end(),
                                std::inserter(strayPlaces, strayPlaces.end()));
            if (!strayColours.empty() || !strayPlaces.empty())
                add(t, "the " + name + " text names " + NamedList(strayColours, strayPlaces) + ", which its rule " +
                           Quote(r.rule) + (r.nextRule.empty() ? "" : " (and " + Quote(r.nextRule) + " for the next room)") +
                           " does not");
        }
        if (proven == 2) ++stats.topicsProven;
        if (bound && nextProven == 2) ++stats.continuationsProven;
        if (!t.englishTopic.empty() && !t.topic.empty()) {
            const auto english = guide.words.Find(TextLanguage::English, t.englishTopic);
            const auto chinese = guide.words.Find(TextLanguage::Chinese, t.topic);
            if (!(english == chinese))
                add(t, "the two texts name different doors: the English text names " + DoorWords::Describe(english) +
                           ", the Chinese text " + DoorWords::Describe(chinese));
        }
    }

    // The tutorial teaches each move (a swipe each way, and waiting) before a room needs it.
    if (std::find(levels.begin(), levels.end(), size_t{0}) == levels.end() || topics.empty()) return;
    std::vector<uint32_t> needs(topics.size(), 0);
    for (size_t i = 0; i < topics.size(); ++i) needs[i] = Mask(ResultSet(topics[i].result));
    size_t refusedAt = 0;
    const auto refused = PlayOrders::FindRefused(entries, 0, [&](uint32_t taught, const std::vector<size_t>& taken) -> std::optional<uint32_t> {
        for (size_t e : taken) {
            taught |= teaches[e];
            if (needs[e] != 0 && (needs[e] & taught) == 0) {
                refusedAt = e;
                return std::nullopt;
            }
        }
        return taught;
    });
    if (refused.exhausted)
        problems.push_back({file.file, "", "the tutorial has too many play orders to check that it teaches each move first: "
                                           "keep it short"});
    if (refused.refused) {
        std::string order;
        for (size_t e : *refused.refused) order += (order.empty() ? "" : ", ") + topics[e].entry;
        add(topics[refusedAt], "the tutorial can play this room before it teaches " + Moves(needs[refusedAt]) +
                                   " (a lesson form teaches a move): in the play order " + order);
    }
}

}  // namespace Tools
