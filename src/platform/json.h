#pragma once
// The game's one JSON type, for content, settings, preferences, the driver and analytics alike: a second
// instance of the library's templates would cost the web page tens of kilobytes (so text is parsed as a
// std::string_view everywhere: a std::string's iterators are another input type, so another parser).
// Objects hold their keys sorted (a document written out lists them in that order): the library's
// key-ordered objects copy every value at each new key, which costs a deep document its whole depth in
// stack.
#include <nlohmann/json.hpp>

namespace Platform {
using Json = nlohmann::json;
}  // namespace Platform
