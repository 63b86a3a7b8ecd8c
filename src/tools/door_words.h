#pragma once
// The colours and places that a text names, so that a topic's English and Chinese texts can be held
// to naming the same doors: red/红, yellow/黄, blue/蓝, green/绿, white/白; top or up/上, right/右,
// bottom or down/下, left/左. English is read word by word; Chinese character by character, after the
// words that name no door (下一间 is the next room) and the names of facts (西红柿) are taken out.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/door_vocabulary.h"

namespace Tools {

class FactTable;

class DoorWords {
public:
    struct Named {
        std::set<int> colours;  // door codes
        std::set<int> places;   // door numbers

        friend bool operator==(const Named&, const Named&) = default;
    };

    DoorWords() = default;
    DoorWords(std::vector<std::string> chineseNonWords, const FactTable& facts);

    Named Find(TextLanguage language, std::string_view text) const;

    // "red and the top door", "nothing".
    static std::string Describe(const Named& named);

private:
    std::vector<std::string> masked[2];  // taken out of a text before it is read: English, Chinese
};

}  // namespace Tools
