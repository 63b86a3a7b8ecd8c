#pragma once
// The game's string tables read straight from their files, for tests that compare labels with them.
#include <fstream>
#include <map>
#include <string>

#include "platform/resources.h"

namespace TestSupport {

// The "key=text" lines of "Localization/<name>.txt" under the resource root.
inline std::map<std::string, std::string> StringTableFile(const std::string& name) {
    std::ifstream in(Platform::Resources::Root() + "/Localization/" + name + ".txt", std::ios::binary);
    std::map<std::string, std::string> table;
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) table[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return table;
}

// A table text as a label shows it: backslash-n is a line break.
inline std::string AsLabelShowsIt(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

}  // namespace TestSupport
