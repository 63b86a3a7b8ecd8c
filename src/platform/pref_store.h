#pragma once
// Where the preference store keeps its values: a backend loads every key once and later commits the keys
// that changed, all of one frame together.
#include <map>
#include <string>

namespace Platform {

class PrefStore {
public:
    virtual ~PrefStore() = default;
    // Every stored key with its value.
    virtual std::map<std::string, int> LoadAll() = 0;
    // Writes these keys (new values) as one unit: all of them or none.
    virtual void Commit(const std::map<std::string, int>& changed) = 0;
    // Forgets every key (test set-up only; the game never deletes a key).
    virtual void Clear() = 0;
    // The end of the run, after its last commit: a store still holding values it could not write tries
    // once more, and throws std::runtime_error when they stay unsaved.
    virtual void Flush() {}
};

// Keeps the values in memory only: tests and runs without a data folder.
class MemoryPrefStore : public PrefStore {
public:
    std::map<std::string, int> LoadAll() override { return values; }
    void Commit(const std::map<std::string, int>& changed) override {
        for (const auto& [k, v] : changed) values[k] = v;
    }
    void Clear() override { values.clear(); }

    std::map<std::string, int> values;
};

}  // namespace Platform
