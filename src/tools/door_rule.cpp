#include "tools/door_rule.h"

#include <algorithm>
#include <stdexcept>

#include "platform/utf16.h"
#include "tools/door_vocabulary.h"
#include "tools/fact_table.h"

namespace Tools {

namespace {

struct Ref {
    enum class Kind { Colour, Position, Hidden } kind = Kind::Colour;
    int value = 0;
};

std::string Print(const Ref& r) {
    switch (r.kind) {
        case Ref::Kind::Colour: return "colour:" + DoorVocabulary::ColourName(r.value);
        case Ref::Kind::Position: return "position:" + DoorVocabulary::PositionName(r.value);
        case Ref::Kind::Hidden: return "hidden";
    }
    return "";
}

}  // namespace

struct DoorRule::Node {
    enum class Kind { Wait, Colour, Any, AnyColour, Position, Opposite, Not, Count, Fact, If, Else };
    Kind kind = Kind::Wait;
    int value = 0;  // Colour, AnyColour: the colour; Position, If: the door; Count: the count
    int colour = 0;  // If: the colour asked about
    std::string fact;
    Ref ref;                 // Opposite
    std::vector<Ref> items;  // Not
    std::shared_ptr<const Node> first, second;  // If: then, else; Else: the rule, its fallback
};

namespace {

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

std::string DoorName(int door) { return "the " + DoorVocabulary::PositionName(door) + " door"; }

std::string ListDoors(const std::vector<int>& doors) {
    std::string out;
    for (size_t i = 0; i < doors.size(); ++i)
        out += (i == 0 ? "" : i + 1 == doors.size() ? " and " : ", ") + std::to_string(doors[i]);
    return out;
}

// Works a rule out on one room.
class Evaluation {
public:
    Evaluation(const RoomDoors& room, const FactTable& facts) : room(room), facts(facts) {}

    RuleAnswer Of(const Node& n) const {
        switch (n.kind) {
            case Node::Kind::Wait: return Doors({0});
            case Node::Kind::Colour: {
                if (auto unclear = UnknownColour()) return *unclear;
                return TheOne(n.value);
            }
            case Node::Kind::Any: {
                const auto shown = Shown();
                if (shown.empty()) return NoDoor("every door is hidden");
                return Doors({shown.begin(), shown.end()});
            }
            case Node::Kind::AnyColour: {
                if (auto unclear = UnknownColour()) return *unclear;
                const auto doors = OfColour(n.value);
                if (doors.empty()) return NoDoor("no shown door is " + DoorVocabulary::ColourName(n.value));
                return Doors({doors.begin(), doors.end()});
            }
            case Node::Kind::Position:
                if (!room.Shown(n.value)) return NoDoor(DoorName(n.value) + " is hidden");
                return Doors({n.value});
            case Node::Kind::Opposite: return Opposite(n.ref);
            case Node::Kind::Not: return AllBut(n.items);
            case Node::Kind::Count: return Count(n.value);
            case Node::Kind::Fact: return FactDoors(n.fact);
            case Node::Kind::If: {
                if (!room.Shown(n.value)) return Ambiguous("it asks about " + DoorName(n.value) + ", which is hidden");
                if (room.Code(n.value) < 0)
                    return Ambiguous("it asks about " + DoorName(n.value) + ", which has no colour of its own (its code is none of 0 to 4)");
                return Of(room.Code(n.value) == n.colour ? *n.first : *n.second);
            }
            case Node::Kind::Else: {
                RuleAnswer first = Of(*n.first);
                return first.kind == RuleAnswer::Kind::NoDoor ? Of(*n.second) : first;
            }
        }
        return Ambiguous("unknown rule");
    }

private:
    const RoomDoors& room;
    const FactTable& facts;

    static RuleAnswer Doors(std::set<int> doors) { return {RuleAnswer::Kind::Doors, std::move(doors), ""}; }
    static RuleAnswer NoDoor(std::string why) { return {RuleAnswer::Kind::NoDoor, {}, std::move(why)}; }
    static RuleAnswer Ambiguous(std::string why) { return {RuleAnswer::Kind::Ambiguous, {}, std::move(why)}; }

    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int d = 1; d <= 4; ++d)
            if (room.Shown(d)) out.push_back(d);
        return out;
    }
    std::vector<int> OfColour(int colour) const {
        std::vector<int> out;
        for (int d = 1; d <= 4; ++d)
            if (room.Shown(d) && room.Code(d) == colour) out.push_back(d);
        return out;
    }
    // A shown door without a colour code keeps the colour of the room before: no colour rule is fair then.
    std::optional<RuleAnswer> UnknownColour() const {
        for (int d = 1; d <= 4; ++d)
            if (room.Shown(d) && room.Code(d) < 0)
                return Ambiguous(DoorName(d) + " has no colour of its own (its code is none of 0 to 4): it keeps the last room's");
        return std::nullopt;
    }
    RuleAnswer TheOne(int colour) const {
        const auto doors = OfColour(colour);
        const std::string name = DoorVocabulary::ColourName(colour);
        if (doors.empty()) return NoDoor("no shown door is " + name);
        if (doors.size() > 1)
            return Ambiguous(name + " shows on doors " + ListDoors(doors) + ", so \"the " + name + " door\" is not one door");
        return Doors({doors.front()});
    }
    RuleAnswer Opposite(const Ref& ref) const {
        int door = 0;
        switch (ref.kind) {
            case Ref::Kind::Colour: {
                if (auto unclear = UnknownColour()) return *unclear;
                const RuleAnswer one = TheOne(ref.value);
                if (one.kind != RuleAnswer::Kind::Doors) return one;
                door = *one.doors.begin();
                break;
            }
            case Ref::Kind::Position:
                if (!room.Shown(ref.value)) return NoDoor(DoorName(ref.value) + " is hidden");
                door = ref.value;
                break;
            case Ref::Kind::Hidden: {
                std::vector<int> hidden;
                for (int d = 1; d <= 4; ++d)
                    if (!room.Shown(d)) hidden.push_back(d);
                if (hidden.size() != 1)
                    return Ambiguous(hidden.empty() ? "no door is hidden, so \"the missing door\" is none"
                                                    : "doors " + ListDoors(hidden) + " are hidden, so \"the missing door\" is not one door");
                door = hidden.front();
                break;
            }
        }
        const int across = DoorVocabulary::Opposite(door);
        if (!room.Shown(across)) return NoDoor("the door opposite " + DoorName(door) + ", " + DoorName(across) + ", is hidden");
        return Doors({across});
    }
    RuleAnswer AllBut(const std::vector<Ref>& items) const {
        std::set<int> left;
        for (int d : Shown()) left.insert(d);
        for (const Ref& item : items) {
            if (item.kind == Ref::Kind::Colour) {
                if (auto unclear = UnknownColour()) return *unclear;
                const auto doors = OfColour(item.value);
                if (doors.empty())
                    return Ambiguous("it leaves out " + DoorVocabulary::ColourName(item.value) + ", which no shown door is");
                for (int d : doors) left.erase(d);
            } else {
                if (!room.Shown(item.value)) return Ambiguous("it leaves out " + DoorName(item.value) + ", which is hidden");
                left.erase(item.value);
            }
        }
        if (left.empty()) return NoDoor("it leaves out every shown door");
        return Doors(left);
    }
    RuleAnswer Count(int n) const {
        if (auto unclear = UnknownColour()) return *unclear;
        std::vector<int> colours;
        for (int c = 0; c < DoorVocabulary::kColours; ++c)
            if (static_cast<int>(OfColour(c).size()) == n) colours.push_back(c);
        if (colours.empty()) return NoDoor("no colour shows on exactly " + std::to_string(n) + (n == 1 ? " door" : " doors"));
        if (colours.size() > 1) {
            std::string names;
            for (size_t i = 0; i < colours.size(); ++i)
                names += (i == 0 ? "" : i + 1 == colours.size() ? " and " : ", ") + DoorVocabulary::ColourName(colours[i]);
            return Ambiguous(names + " each show on exactly " + std::to_string(n) + (n == 1 ? " door" : " doors"));
        }
        const auto doors = OfColour(colours.front());
        return Doors({doors.begin(), doors.end()});
    }
    RuleAnswer FactDoors(const std::string& name) const {
        const Fact* fact = facts.Find(name);
        if (fact == nullptr) return Ambiguous("the fact \"" + name + "\" is not in the content guide's fact table");
        if (auto unclear = UnknownColour()) return *unclear;
        std::set<int> doors;
        for (int c : fact->colours)
            for (int d : OfColour(c)) doors.insert(d);
        if (doors.empty()) {
            std::string colours;
            for (int c : fact->colours) colours += (colours.empty() ? "" : " or ") + DoorVocabulary::ColourName(c);
            return NoDoor("no shown door is " + colours + " (" + name + ")");
        }
        return Doors(doors);
    }
};

}  // namespace

RoomDoors RoomDoors::Of(std::string_view color, std::string_view noDoors) {
    RoomDoors room;
    const std::u16string units = Platform::ToUtf16(color);
    for (int d = 1; d <= 4; ++d) {
        const size_t i = static_cast<size_t>(d);
        room.code[i - 1] = i < units.size() ? DoorVocabulary::CodeOf(units[i]) : -1;
        room.shown[i - 1] = noDoors == "[]" || noDoors.find(static_cast<char>('0' + d)) == std::string_view::npos;
    }
    return room;
}

std::string RuleAnswer::Describe(const std::set<int>& doors) {
    if (doors.empty()) return "nothing";
    if (doors.size() == 1 && *doors.begin() == 0) return "waiting";
    std::vector<int> list;
    for (int d : doors)
        if (d != 0) list.push_back(d);
    const std::string out = (list.size() == 1 ? "door " : "doors ") + ListDoors(list);
    return doors.count(0) ? "waiting and " + out : out;
}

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
    return Evaluation(room, facts).Of(*root);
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
