#pragma once
// The preference store in a browser: one value of the page's key/value storage, "quizrun.prefs", holding
// {"version":1,"prefs":{key:int,...}}. Every commit writes the whole value at once, so a frame's changes
// land together or not at all.
//
// A stored value that does not parse, or has another shape, is never overwritten: it is moved to
// "quizrun.prefs.corrupt-<UTC time>" with one error line, and the game starts empty. A write that the
// storage refuses (full, or disabled in a private window) fails the commit, so that the changes stay
// pending; the write is tried again only once further changes come, not at every frame.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/key_value_storage.h"
#include "platform/pref_store.h"

namespace Platform {

class WebPrefStore : public PrefStore {
public:
    static constexpr const char* kKey = "quizrun.prefs";
    static constexpr int kVersion = 1;

    // `utcNow` gives the stamp of a set-aside value ("20260101T120000Z"); the clock by default.
    explicit WebPrefStore(std::unique_ptr<KeyValueStorage> storage, std::function<std::string()> utcNow = {});

    std::map<std::string, int> LoadAll() override;
    // Throws std::runtime_error when the storage refuses the write (nothing is written then).
    void Commit(const std::map<std::string, int>& changed) override;
    void Clear() override;

    // The stored value as the store writes it.
    static std::string Encode(const std::map<std::string, int>& values);
    // The values of a stored value; nothing (with `why`) when it is not of that shape.
    static std::optional<std::map<std::string, int>> Decode(const std::string& stored, std::string& why);

private:
    void SetAside(const std::string& stored, const std::string& why);

    std::unique_ptr<KeyValueStorage> storage;
    std::function<std::string()> utcNow;
    std::map<std::string, int> values;  // what the storage holds
    // A corrupt value that could not be moved aside: nothing may be written over it in this run.
    bool guardCorrupt = false;
    std::optional<std::map<std::string, int>> refused;  // the changes of the last refused write
    std::string refusal;
};

}  // namespace Platform
