#pragma once
// The content guide (docs/content.md) as the checker uses it: the fact table, the plain forms of the
// texts with their phrases and lead-ins, and the Chinese words that name no door. The guide is a page
// for people; the checker reads these five tables from it, so that what authors read is what lint holds
// them to.
#include <optional>
#include <string>
#include <vector>

#include "tools/checked_content.h"
#include "tools/door_words.h"
#include "tools/fact_table.h"
#include "tools/text_forms.h"

namespace Tools {

class ContentGuide {
public:
    // The guide beside an assets folder in the checkout: <assets>/../docs/content.md.
    static std::string Beside(const std::string& assetsRoot);

    // Reads the guide at `path`; what is missing or wrong in it is reported (as `file`, the path
    // as given). Without a readable guide `available` is false and the checks that need it are skipped.
    static ContentGuide Read(const std::string& path, std::vector<ContentProblem>& problems);
    // The same from the page's text (tests).
    static ContentGuide FromText(const std::string& text, const std::string& file, std::vector<ContentProblem>& problems);

    bool available = false;
    FactTable facts;
    TextForms forms;
    DoorWords words;
};

}  // namespace Tools
