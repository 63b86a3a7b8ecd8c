#pragma once
// The game measures and indexes text in UTF-16 code units (a door code is the unit at its index, a line's
// length is its number of units); files, logs and the driver speak UTF-8. These two convert at that
// boundary. Neither throws: malformed input becomes U+FFFD.
#include <string>
#include <string_view>

namespace Platform {

// Each maximal ill-formed subsequence of the UTF-8 input (a stray continuation byte, a truncated or
// overlong sequence, an encoded surrogate, a value past U+10FFFF) becomes one U+FFFD.
std::u16string ToUtf16(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Platform
