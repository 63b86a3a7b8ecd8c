#include "platform/held_pref_store.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/log.h"

namespace Platform {

HeldPrefStore::HeldPrefStore(std::string where, std::map<std::string, int> values, Opener open)
    : where(std::move(where)), values(std::move(values)), open(std::move(open)) {}

std::map<std::string, int> HeldPrefStore::LoadAll() { return file ? file->LoadAll() : values; }

bool HeldPrefStore::TryFile() {
    std::unique_ptr<PrefStore> candidate = open(why);
    if (!candidate) return false;
    try {
        if (cleared) candidate->Clear();
        candidate->Commit(values);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    file = std::move(candidate);
    Log::Info("preference store: " + where + " can be written again; the " + std::to_string(values.size()) +
              " keys held in memory are saved");
    values.clear();
    changed = cleared = false;
    return true;
}

void HeldPrefStore::Commit(const std::map<std::string, int>& changes) {
    if (file) {
        file->Commit(changes);
        return;
    }
    for (const auto& [key, value] : changes) values[key] = value;
    changed = true;
    TryFile();
}

void HeldPrefStore::Clear() {
    if (file) {
        file->Clear();
        return;
    }
    values.clear();
    changed = cleared = true;
    TryFile();
}

void HeldPrefStore::Flush() {
    if (file || !changed || TryFile()) return;
    throw std::runtime_error(where + " still cannot be written (" + why + ")");
}

}  // namespace Platform
