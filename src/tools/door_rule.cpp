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
    enum class Type { Word, Colon, Comma, Equals, End } type = Type::End;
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
        const std::string w = Word("a rule (wait, colour, any, position, opposite, not, count, fact, if)");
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
        } else if (w == "if") {
            colon();
            node->kind = Node::Kind::If;
            Keyword("position");
            Expect(Token::Type::Colon, "\":\" after \"position\"");
            node->value = Position();
            Expect(Token::Type::Equals, "\"=\" and the colour the door is asked to show");
            node->colour = Colour();
            Expect(Token::Type::Colon, "\":\" before the rule for a door of that colour");
            node->first = Single();
            Expect(Token::Type::Colon, "\":else:\" and the rule for any other colour");
            Keyword("else");
            Expect(Token::Type::Colon, "\":\" after \"else\"");
            // A single rule too, so that a ":else:" after it is the whole if's fallback and a nested
            // if's own ":else:" never swallows the outer one's.
            node->second = Single();
        } else {
            throw Error("\"" + w + "\" is not a rule (wait, colour, any, position, opposite, not, count, fact, if)");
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
        if (c == ':' || c == ',' || c == '=') {
            out.push_back({c == ':' ? Token::Type::Colon : c == ',' ? Token::Type::Comma : Token::Type::Equals, std::string(1, c)});
            ++i;
            continue;
        }
        // Quote the whole character, not one byte of it.
        size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        error = "unexpected \"" + Platform::ToUtf8(Platform::ToUtf16(text.substr(i, length))) + "\" at character " +
                std::to_string(i + 1) + " (a rule is lower-case words joined by \":\", \",\" and \"=\", without spaces)";
        return std::nullopt;
    }
    out.push_back({Token::Type::End, ""});
    return out;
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
        case Node::Kind::If:
            return "if:position:" + DoorVocabulary::PositionName(n.value) + "=" + DoorVocabulary::ColourName(n.colour) + ":" +
                   Print(*n.first) + ":else:" + Print(*n.second);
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
            places.insert(n.value);
            colours.insert(n.colour);
            break;
        case Node::Kind::Opposite: ref(n.ref); break;
        case Node::Kind::Not:
            for (const Ref& r : n.items) ref(r);
            break;
        default: break;
    }
    if (n.first) CollectNamed(*n.first, colours, places);
    if (n.second) CollectNamed(*n.second, colours, places);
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

RuleAnswer DoorRule::Answer(const RoomDoors& room, const FactTable& facts) const {
    if (!root) return {RuleAnswer::Kind::Ambiguous, {}, "no rule"};
    return EvaluateRule(*root, room, facts);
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
