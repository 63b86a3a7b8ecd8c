#include "tools/door_rule.h"

#include <algorithm>
#include <stdexcept>

#include "platform/utf16.h"
#include "tools/door_vocabulary.h"
#include "tools/fact_table.h"
#include "tools/rule_evaluation.h"
#include "tools/rule_node.h"

namespace Tools {
namespace {

std::string Print(const Ref& r) {
    switch (r.kind) {
        case Ref::Kind::Colour: return "colour:" + DoorVocabulary::ColourName(r.value);
        case Ref::Kind::Position: return "position:" + DoorVocabulary::PositionName(r.value);
        case Ref::Kind::Hidden: return "hidden";
    }
    return "";
}

using Node = DoorRule::Node;
using NodePtr = std::shared_ptr<const Node>;

struct Token {
    enum class Type { Word, Colon, Comma, Equals, Greater, Less, End } type = Type::End;
    std::string text;
};

std::string Show(const Token& t) {
    return t.type == Token::Type::End ? "the end of the rule" : "\"" + t.text + "\"";
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens(std::move(tokens)) {}

    NodePtr Rule() {
        NodePtr node = Single();
        if (At(Token::Type::Colon) && At(Token::Type::Word, 1) && tokens[at + 1].text == "else") {
            at += 2;
            Expect(Token::Type::Colon, "\":\" after \"else\"");
            auto fallback = std::make_shared<Node>();
            fallback->kind = Node::Kind::Else;
            fallback->first = node;
            fallback->second = Rule();
            return fallback;
        }
        return node;
    }

    void End() {
        if (!At(Token::Type::End)) throw Error("a complete rule ends before " + Show(tokens[at]));
    }

private:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr int kMaxDepth = 32;
    std::vector<Token> tokens;
    size_t at = 0;
    int depth = 0;

    bool At(Token::Type type, size_t ahead = 0) const {
        return at + ahead < tokens.size() && tokens[at + ahead].type == type;
    }
    void Expect(Token::Type type, const std::string& what) {
        if (!At(type)) throw Error("expected " + what + ", found " + Show(tokens[at]));
        ++at;
    }
    std::string Word(const std::string& what) {
        if (!At(Token::Type::Word)) throw Error("expected " + what + ", found " + Show(tokens[at]));
        return tokens[at++].text;
    }
    void Keyword(const std::string& word) {
        if (!At(Token::Type::Word) || tokens[at].text != word)
            throw Error("expected \"" + word + "\", found " + Show(tokens[at]));
        ++at;
    }
    int Colour() {
        const std::string w = Word("a colour (white, red, yellow, blue, green)");
        if (const auto c = DoorVocabulary::ColourOf(w)) return *c;
        throw Error("\"" + w + "\" is not a colour (white, red, yellow, blue, green)");
    }
    int Position() {
        const std::string w = Word("a position (up, right, down, left)");
        if (const auto p = DoorVocabulary::PositionOf(w)) return *p;
        throw Error("\"" + w + "\" is not a position (up, right, down, left)");
    }
    Ref DoorRef(bool hiddenAllowed) {
        const std::string w = Word(hiddenAllowed ? "colour, position or hidden" : "colour or position");
        if (w == "colour") {
            Expect(Token::Type::Colon, "\":\" after \"colour\"");
            return {Ref::Kind::Colour, Colour()};
        }
        if (w == "position") {
            Expect(Token::Type::Colon, "\":\" after \"position\"");
            return {Ref::Kind::Position, Position()};
        }
        if (w == "hidden" && hiddenAllowed) return {Ref::Kind::Hidden, 0};
        throw Error("expected " + std::string(hiddenAllowed ? "colour, position or hidden" : "colour or position") +
                    ", found \"" + w + "\"");
    }

    int Number(const std::string& what, int low, int high) {
        const std::string n = Word(what);
        const bool digits = !n.empty() && n.size() <= 2 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(n) < low || std::stoi(n) > high) throw Error("\"" + n + "\" is not " + what);
        return std::stoi(n);
    }

    // position:P=C, count:C=N, left=odd, left=even, left>N, left<N.
    Condition Asked() {
        Condition c;
        const std::string w = Word("a condition (position, count, left)");
        if (w == "position") {
            Expect(Token::Type::Colon, "\":\" after \"position\"");
            c.kind = Condition::Kind::Door;
            c.door = Position();
            Expect(Token::Type::Equals, "\"=\" and the colour the door is asked to show");
            c.colour = Colour();
        } else if (w == "count") {
            Expect(Token::Type::Colon, "\":\" after \"count\"");
            c.kind = Condition::Kind::Count;
            c.colour = Colour();
            Expect(Token::Type::Equals, "\"=\" and how many doors show that colour");
            c.number = Number("a number of doors (0 to 4)", 0, 4);
        } else if (w == "left") {
            c.kind = Condition::Kind::RoomsLeft;
            if (At(Token::Type::Equals)) {
                ++at;
                const std::string parity = Word("odd or even");
                if (parity != "odd" && parity != "even") throw Error("\"" + parity + "\" is not odd or even");
                c.test = parity == "odd" ? Condition::Test::Odd : Condition::Test::Even;
            } else if (At(Token::Type::Greater) || At(Token::Type::Less)) {
                c.test = At(Token::Type::Greater) ? Condition::Test::Over : Condition::Test::Under;
                ++at;
                c.number = Number("a number of rooms (0 to 99)", 0, 99);
            } else {
                throw Error("expected \"=\", \">\" or \"<\" after \"left\", found " + Show(tokens[at]));
            }
        } else {
            throw Error("\"" + w + "\" is not a condition (position, count, left)");
        }
        return c;
    }

    NodePtr Single() {
        // A rule nests once per "if:" and ":else:"; a rule nested this deep is no topic's.
        struct Nesting {
            int& depth;
            explicit Nesting(int& d) : depth(d) {
                if (++depth > kMaxDepth) throw Error("the rule nests more than " + std::to_string(kMaxDepth) + " deep");
            }
            ~Nesting() { --depth; }
        } nesting(depth);
        auto node = std::make_shared<Node>();
        const std::string w = Word("a rule (wait, colour, any, position, opposite, not, count, fact, if, was)");
        const auto colon = [&] { Expect(Token::Type::Colon, "\":\" after \"" + w + "\""); };
        if (w == "wait") {
            node->kind = Node::Kind::Wait;
        } else if (w == "any") {
            node->kind = Node::Kind::Any;
            if (At(Token::Type::Colon) && At(Token::Type::Word, 1) && tokens[at + 1].text == "colour") {
                at += 2;
                Expect(Token::Type::Colon, "\":\" after \"colour\"");
                node->kind = Node::Kind::AnyColour;
                node->value = Colour();
            }
        } else if (w == "colour") {
            colon();
            node->kind = Node::Kind::Colour;
            node->value = Colour();
        } else if (w == "position") {
            colon();
            node->kind = Node::Kind::Position;
            node->value = Position();
        } else if (w == "opposite") {
            colon();
            node->kind = Node::Kind::Opposite;
            node->ref = DoorRef(true);
        } else if (w == "not") {
            colon();
            node->kind = Node::Kind::Not;
            node->items.push_back(DoorRef(false));
            while (At(Token::Type::Comma)) {
                ++at;
                node->items.push_back(DoorRef(false));
            }
        } else if (w == "count") {
            colon();
            node->kind = Node::Kind::Count;
            const std::string n = Word("a number of doors (1 to 4)");
            if (n.size() != 1 || n[0] < '1' || n[0] > '4') throw Error("\"" + n + "\" is not a number of doors (1 to 4)");
            node->value = n[0] - '0';
        } else if (w == "fact") {
            colon();
            node->kind = Node::Kind::Fact;
            node->fact = Word("a fact's name");
        } else if (w == "was") {
            colon();
            node->kind = Node::Kind::Was;
            node->ref = DoorRef(false);
        } else if (w == "if") {
            colon();
            node->kind = Node::Kind::If;
            node->condition = Asked();
            Expect(Token::Type::Colon, "\":\" before the rule for when the condition holds");
            node->first = Single();
            Expect(Token::Type::Colon, "\":else:\" and the rule for when it does not");
            Keyword("else");
            Expect(Token::Type::Colon, "\":\" after \"else\"");
            // A single rule too, so that a ":else:" after it is the whole if's fallback and a nested
            // if's own ":else:" never swallows the outer one's.
            node->second = Single();
        } else {
            throw Error("\"" + w + "\" is not a rule (wait, colour, any, position, opposite, not, count, fact, if, was)");
        }
        return node;
    }

};

std::optional<std::vector<Token>> Tokens(std::string_view text, std::string& error) {
    std::vector<Token> out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
            const size_t start = i;
            while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= '0' && text[i] <= '9') || text[i] == '-'))
                ++i;
            out.push_back({Token::Type::Word, std::string(text.substr(start, i - start))});
            continue;
        }
        if (c == ':' || c == ',' || c == '=' || c == '>' || c == '<') {
            const Token::Type type = c == ':'   ? Token::Type::Colon
                                     : c == ',' ? Token::Type::Comma
                                     : c == '=' ? Token::Type::Equals
                                     : c == '>' ? Token::Type::Greater
                                                : Token::Type::Less;
            out.push_back({type, std::string(1, c)});
            ++i;
            continue;
        }
        // Quote the whole character, not one byte of it.
        size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        error = "unexpected \"" + Platform::ToUtf8(Platform::ToUtf16(text.substr(i, length))) + "\" at character " +
                std::to_string(i + 1) + " (a rule is lower-case words joined by \":\", \",\", \"=\", \">\" and \"<\", without spaces)";
        return std::nullopt;
    }
    out.push_back({Token::Type::End, ""});
    return out;
}

std::string Print(const Condition& c) {
    switch (c.kind) {
        case Condition::Kind::Door: return "position:" + DoorVocabulary::PositionName(c.door) + "=" + DoorVocabulary::ColourName(c.colour);
        case Condition::Kind::Count: return "count:" + DoorVocabulary::ColourName(c.colour) + "=" + std::to_string(c.number);
        case Condition::Kind::RoomsLeft:
            switch (c.test) {
                case Condition::Test::Odd: return "left=odd";
                case Condition::Test::Even: return "left=even";
                case Condition::Test::Over: return "left>" + std::to_string(c.number);
                default: return "left<" + std::to_string(c.number);
            }
    }
    return "";
}

std::string Print(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Wait: return "wait";
        case Node::Kind::Colour: return "colour:" + DoorVocabulary::ColourName(n.value);
        case Node::Kind::Any: return "any";
        case Node::Kind::AnyColour: return "any:colour:" + DoorVocabulary::ColourName(n.value);
        case Node::Kind::Position: return "position:" + DoorVocabulary::PositionName(n.value);
        case Node::Kind::Opposite: return "opposite:" + Print(n.ref);
        case Node::Kind::Not: {
            std::vector<std::string> items;
            for (const Ref& r : n.items) items.push_back(Print(r));
            std::sort(items.begin(), items.end());
            std::string out = "not:";
            for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
            return out;
        }
        case Node::Kind::Count: return "count:" + std::to_string(n.value);
        case Node::Kind::Fact: return "fact:" + n.fact;
        case Node::Kind::If: return "if:" + Print(n.condition) + ":" + Print(*n.first) + ":else:" + Print(*n.second);
        case Node::Kind::Was: return "was:" + Print(n.ref);
        case Node::Kind::Else: return Print(*n.first) + ":else:" + Print(*n.second);
    }
    return "";
}

void CollectFacts(const Node& n, std::vector<std::string>& out) {
    if (n.kind == Node::Kind::Fact && std::find(out.begin(), out.end(), n.fact) == out.end()) out.push_back(n.fact);
    if (n.first) CollectFacts(*n.first, out);
    if (n.second) CollectFacts(*n.second, out);
}

void CollectNamed(const Node& n, std::set<int>& colours, std::set<int>& places) {
    const auto ref = [&](const Ref& r) {
        if (r.kind == Ref::Kind::Colour) colours.insert(r.value);
        if (r.kind == Ref::Kind::Position) places.insert(r.value);
    };
    switch (n.kind) {
        case Node::Kind::Colour:
        case Node::Kind::AnyColour: colours.insert(n.value); break;
        case Node::Kind::Position: places.insert(n.value); break;
        case Node::Kind::If:
            if (n.condition.kind == Condition::Kind::Door) places.insert(n.condition.door);
            if (n.condition.kind != Condition::Kind::RoomsLeft) colours.insert(n.condition.colour);
            break;
        case Node::Kind::Opposite:
        case Node::Kind::Was: ref(n.ref); break;
        case Node::Kind::Not:
            for (const Ref& r : n.items) ref(r);
            break;
        default: break;
    }
    if (n.first) CollectNamed(*n.first, colours, places);
    if (n.second) CollectNamed(*n.second, colours, places);
}

bool Reads(const Node& n, bool (*test)(const Node&)) {
    return test(n) || (n.first && Reads(*n.first, test)) || (n.second && Reads(*n.second, test));
}

}  // namespace

std::optional<DoorRule> DoorRule::Parse(std::string_view text, std::string& error) {
    auto tokens = Tokens(text, error);
    if (!tokens) return std::nullopt;
    if (tokens->size() == 1) {
        error = "the rule is empty";
        return std::nullopt;
    }
    try {
        Parser parser(std::move(*tokens));
        DoorRule rule;
        rule.root = parser.Rule();
        parser.End();
        return rule;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string DoorRule::Canonical() const { return root ? Print(*root) : ""; }

RuleAnswer DoorRule::Answer(const RoomDoors& room, const FactTable& facts, const RoomContext& context) const {
    if (!root) return {RuleAnswer::Kind::Ambiguous, {}, "no rule"};
    return EvaluateRule(*root, room, facts, context);
}

bool DoorRule::ReadsRoomsLeft() const {
    return root && Reads(*root, [](const Node& n) {
        return n.kind == Node::Kind::If && n.condition.kind == Condition::Kind::RoomsLeft;
    });
}

bool DoorRule::ReadsRoomBefore() const {
    return root && Reads(*root, [](const Node& n) { return n.kind == Node::Kind::Was; });
}

std::set<int> DoorRule::Colours() const {
    std::set<int> colours, places;
    if (root) CollectNamed(*root, colours, places);
    return colours;
}

std::set<int> DoorRule::Places() const {
    std::set<int> colours, places;
    if (root) CollectNamed(*root, colours, places);
    return places;
}

std::vector<std::string> DoorRule::Facts() const {
    std::vector<std::string> out;
    if (root) CollectFacts(*root, out);
    return out;
}

}  // namespace Tools
