#pragma once
// The string tables: "key=text" lines separated by single line feeds, no key twice, the same keys in
// both tables, every key a label asks for and every world's title. The lines are read with the game's
// own reader (StringTable), so the checker and the game cannot differ on what a line says.
#include <map>
#include <string>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class AssetFolder;

class StringTableChecker {
public:
    // The tables the game loads, by name under "Localization/".
    static const std::vector<std::string>& GameTables();

    // Every table of the folder's Localization/, and the game's two against `labels` and the titles of
    // `worlds` (none asked for when it is empty).
    static void Check(AssetFolder& folder, const std::vector<LabelKey>& labels, const std::vector<CheckedWorld>& worlds);
    // The texts of the table `name` as its labels show them (line breaks made), by key.
    static std::map<std::string, std::string> ShownTexts(const std::string& name);
};

}  // namespace Tools
