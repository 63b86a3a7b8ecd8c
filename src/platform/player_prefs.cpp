#include "platform/player_prefs.h"

#include <exception>
#include <mutex>

#include "platform/log.h"

namespace Platform {
namespace {

// The analytics readiness continuation may run on a worker thread, so every access is locked.
struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    std::map<std::string, int> values;
    std::map<std::string, int> pending;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void CommitLocked(PrefsState& s) {
    if (s.pending.empty()) return;
    try {
        s.store->Commit(s.pending);
        s.pending.clear();
    } catch (const std::exception& e) {
        // Keep the changes pending: the next frame tries again, nothing is lost while the game runs.
        Log::Error(std::string("preference store: commit failed: ") + e.what());
    }
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.values.count(key) != 0;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    return it == s.values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values[key] = value;
    s.pending[key] = value;
}

void PlayerPrefs::Commit() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CommitLocked(s);
}

std::map<std::string, int> PlayerPrefs::All() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.values;
}

void PlayerPrefs::DeleteAll() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    s.store->Clear();
}

void PlayerPrefs::UseStore(std::unique_ptr<PrefStore> store) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CommitLocked(s);
    s.store = std::move(store);
    s.values = s.store->LoadAll();
    s.pending.clear();
}

void PlayerPrefs::ResetForTests() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.store = std::make_unique<MemoryPrefStore>();
    s.values.clear();
    s.pending.clear();
}

}  // namespace Platform
