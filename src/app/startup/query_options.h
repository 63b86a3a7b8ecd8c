#pragma once
// The web page's options, from its address's query string: "?lang=English&seed=7&adNetwork=admob&
// adFill=never&devTools=1&firebase=Available" set the same options as the command line's --lang,
// --seed, --ad-network, --ad-fill, --dev-tools and --firebase. Anyone can type an address, so a value
// that cannot be used is ignored with a line saying so, and unknown names are ignored silently (other
// pages' tracking parameters).
#include <string>
#include <vector>

#include "app/startup/options.h"

namespace App {

class QueryOptions {
public:
    // `query` with or without its leading "?". Returns one line per value it ignored.
    static std::vector<std::string> Apply(const std::string& query, Options& options);

    // "a%20b+c" -> "a b c"; a broken escape is kept as it is.
    static std::string Decode(const std::string& component);
};

}  // namespace App
