#include "platform/web_pref_store.h"

#include <limits>
#include <stdexcept>

#include "platform/json.h"

#include "platform/log.h"
#include "platform/utc_stamp.h"

namespace Platform {

WebPrefStore::WebPrefStore(std::unique_ptr<KeyValueStorage> s, std::function<std::string()> now)
    : storage(std::move(s)), utcNow(now ? std::move(now) : std::function<std::string()>(&UtcStamp)) {}

std::string WebPrefStore::Encode(const std::map<std::string, int>& prefs) {
    Platform::Json doc = {{"version", kVersion}, {"prefs", Platform::Json::object()}};
    for (const auto& [key, value] : prefs) doc["prefs"][key] = value;
    return doc.dump(-1, ' ', false, Platform::Json::error_handler_t::replace);
}

std::optional<std::map<std::string, int>> WebPrefStore::Decode(const std::string& stored, std::string& why) {
    const Platform::Json doc = Platform::Json::parse(std::string_view(stored), nullptr, false);  // one parser instance: see json.h
    if (doc.is_discarded()) {
        why = "is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("version") || !doc.contains("prefs")) {
        why = "is not an object with \"version\" and \"prefs\"";
        return std::nullopt;
    }
    if (!doc["version"].is_number_integer() || doc["version"].get<int64_t>() != kVersion) {
        why = "has version " + doc["version"].dump() + ", not " + std::to_string(kVersion);
        return std::nullopt;
    }
    if (!doc["prefs"].is_object()) {
        why = "has \"prefs\" that is not an object";
        return std::nullopt;
    }
    std::map<std::string, int> prefs;
    for (auto it = doc["prefs"].begin(); it != doc["prefs"].end(); ++it) {
        const Platform::Json& v = it.value();
        const bool whole = v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() <= std::numeric_limits<int>::max()
                                                                             : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                                                   v.get<int64_t>() <= std::numeric_limits<int>::max());
        if (!whole) {
            why = "holds " + v.dump() + " for \"" + it.key() + "\", which is not a 32-bit integer";
            return std::nullopt;
        }
        prefs[it.key()] = v.get<int>();
    }
    return prefs;
}

void WebPrefStore::SetAside(const std::string& stored, const std::string& why) {
    const std::string base = std::string(kKey) + ".corrupt-" + utcNow();
    std::string target = base;
    for (int n = 1; storage->Get(target); ++n) target = base + "-" + std::to_string(n);
    std::string error;
    if (storage->Set(target, stored, error)) {
        storage->Remove(kKey);
        Log::Error(std::string("preference store: the stored value ") + kKey + " " + why + "; set aside as " + target +
                   ", starting with no progress");
        return;
    }
    guardCorrupt = true;
    Log::Error(std::string("preference store: the stored value ") + kKey + " " + why + " and cannot be set aside (" +
               error + "); starting with no progress, and nothing is saved in this run so that it stays as it is");
}

std::map<std::string, int> WebPrefStore::LoadAll() {
    values.clear();
    guardCorrupt = false;
    refused.reset();
    const std::optional<std::string> stored = storage->Get(kKey);
    if (!stored) return values;
    std::string why;
    if (auto decoded = Decode(*stored, why)) values = std::move(*decoded);
    else SetAside(*stored, why);
    return values;
}

void WebPrefStore::Commit(const std::map<std::string, int>& changed) {
    if (changed.empty()) return;
    if (guardCorrupt)
        throw std::runtime_error("the unreadable stored value is kept as it was, so nothing is saved in this run");
    // The same changes as the write the storage refused: they wait for the next frame with changes.
    if (refused && *refused == changed) throw std::runtime_error(refusal);
    std::map<std::string, int> next = values;
    for (const auto& [key, value] : changed) next[key] = value;
    std::string error;
    if (!storage->Set(kKey, Encode(next), error)) {
        refused = changed;
        refusal = "the browser refused to save (" + error + "); trying again with the next change";
        throw std::runtime_error(refusal);
    }
    refused.reset();
    values = std::move(next);
}

void WebPrefStore::Clear() {
    values.clear();
    refused.reset();
    if (!guardCorrupt) storage->Remove(kKey);
}

}  // namespace Platform
