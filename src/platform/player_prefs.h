#pragma once
// The preference store the game reads and writes: integers by string key. Reads see writes at once;
// the keys changed during a frame are committed together at the end of the frame (and at exit), so a
// crash loses at most the frame it happened in, never half of one game event's writes.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/pref_store.h"

namespace Platform {

class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);

    // Commits the keys changed since the last commit (the engine calls it at the end of every frame).
    // When the backend fails, the changes stay pending and the next call tries again.
    static void Commit();
    // How many changed keys wait for a commit.
    static size_t PendingCount();

    // The app calls this once on a clean exit, after its last frame: it commits what is pending and
    // closes the backend (an SQLite store folds its log back into the file). The values stay readable
    // from memory afterwards, but later changes are not saved.
    static void Shutdown();

    // Every key with its value, as the game sees them now.
    static std::map<std::string, int> All();
    // Forgets every key, in memory and in the backend (test set-up; the game never calls it).
    static void DeleteAll();

    // Switches to another backend: commits what is pending to the current one, then loads the new one
    // (a null store means an empty in-memory one).
    static void UseStore(std::unique_ptr<PrefStore> store);

    // A fresh, empty in-memory store.
    static void ResetForTests();
};

}  // namespace Platform
