#pragma once
// Counters the player's store holds (totals, hearts) never wrap: an edited or corrupt store may hold
// the largest number, and one more keeps it there.
#include <cstdint>
#include <limits>

namespace Common {

inline void RaiseSaturating(int32_t& counter) {
    if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}

}  // namespace Common
