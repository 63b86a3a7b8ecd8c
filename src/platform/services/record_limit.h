#pragma once
// The stand-ins keep a record of what the game asked of them, for tests, tools and bug reports. A long
// session keeps only the latest entries of each record, as the log and the sound record do, so that
// memory stays flat however long the game runs.
#include <cstddef>
#include <utility>
#include <vector>

namespace Platform::Services {

constexpr size_t kRecordLimit = 1000;

// Appends `entry`, dropping the oldest entries beyond the latest kRecordLimit.
template <class T>
void KeepLatest(std::vector<T>& record, T entry) {
    if (record.size() >= kRecordLimit)
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(record.size() - kRecordLimit + 1));
    record.push_back(std::move(entry));
}

}  // namespace Platform::Services
