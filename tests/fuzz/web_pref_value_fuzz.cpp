// The browser's stored value: any text as localStorage's "quizrun.prefs". The web store loads it or sets
// it aside (never both, never a crash), a commit then reads back, and what it writes decodes to the same
// keys and values it holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/web_pref_store.h"

namespace {

// localStorage as a map; it refuses values past a small quota, as a full one would.
struct Storage : Platform::KeyValueStorage {
    std::map<std::string, std::string> values;
    std::optional<std::string> Get(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& key, const std::string& value, std::string& error) override {
        if (value.size() > 65536) {
            error = "QuotaExceededError";
            return false;
        }
        values[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { values.erase(key); }
};

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "web store: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetEcho(false);
    const std::string stored(reinterpret_cast<const char*>(data), size);
    auto owned = std::make_unique<Storage>();
    Storage* storage = owned.get();
    storage->values[Platform::WebPrefStore::kKey] = stored;
    Platform::WebPrefStore store(std::move(owned), [] { return std::string("20270101T120000Z"); });

    std::string why;
    const auto decoded = Platform::WebPrefStore::Decode(stored, why);
    const auto loaded = store.LoadAll();
    if (decoded) {
        if (loaded != *decoded) Broken("loaded other values than the stored value holds");
        if (storage->values.size() != 1) Broken("a readable value was set aside");
        std::string again;
        const auto round = Platform::WebPrefStore::Decode(Platform::WebPrefStore::Encode(*decoded), again);
        if (!round || *round != *decoded) Broken("what it writes does not decode to what it holds");
    } else {
        if (!loaded.empty()) Broken("an unreadable value gave keys");
        // (one too long to be copied aside stays where it is, and nothing is written over it)
        if (stored.size() <= 65536 && storage->values.count(Platform::WebPrefStore::kKey))
            Broken("an unreadable value was kept in place");
    }
    try {
        store.Commit({{"heart", 3}});
    } catch (const std::exception&) {
        Platform::Log::ResetForTests();
        return 0;  // refused (the quota): the changes stay with the game
    }
    if (store.LoadAll()["heart"] != 3) Broken("a commit did not read back");
    Platform::Log::ResetForTests();
    return 0;
}
