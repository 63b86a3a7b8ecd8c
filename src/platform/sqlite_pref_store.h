#pragma once
// The native preference store: one SQLite file holding a key/value table, in WAL mode. Every commit is
// one transaction, so a frame's changes land together or not at all, and a killed process never leaves
// half of one behind.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqlitePrefStore : public PrefStore {
public:
    // How hard a commit pushes its bytes to the disk before it returns.
    enum class Sync {
        // The write-ahead log is flushed to the disk at every commit: a commit survives a power cut too.
        Full,
        // The log is handed to the operating system only: a commit survives a killed process, and a
        // power cut may lose the last few commits (the file stays consistent either way).
        Normal,
    };

    // Opens (or creates) the store at `path`. Never fails:
    // - a file that is not a readable preference database is reported with one error line, renamed
    //   aside to "<name>.corrupt-<UTC time>" with its -wal/-shm companions, and a fresh store is started
    //   in its place;
    // - a store that cannot be written (a full disk, a read-only folder or file, a missing folder) gives
    //   a held store: the keys that can be read are loaded, one error line says so, and each later
    //   commit tries the file again until it takes everything held (HeldPrefStore);
    // - a file the process may not read at all is left where it is, untouched, and the run keeps its
    //   preferences in memory (one error line).
    // A file the game creates is readable and writable by its owner only.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path, Sync sync = Sync::Full);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    std::map<std::string, int> LoadAll() override;
    // One transaction for all the keys; throws std::runtime_error (after rolling back) when it fails.
    void Commit(const std::map<std::string, int>& changed) override;
    // Deletes every row; throws std::runtime_error when it fails.
    void Clear() override;

    const std::filesystem::path& Path() const { return path; }

private:
    SqlitePrefStore(sqlite3* db, std::filesystem::path path);

    // The outcome of one attempt at opening the file as it is.
    enum class OpenFailure { None, NotAStore, Unreadable, CannotWrite };
    struct Attempt;
    // Looks at an existing file before anything may write to it: a file that is not this game's store
    // must reach the set-aside untouched, its log included.
    static Attempt Inspect(const std::filesystem::path& path);
    // One read-only look at the file, as an immutable one (no locks, no log) when asked.
    static Attempt Read(const std::filesystem::path& path, bool immutable);
    static Attempt TryOpen(const std::filesystem::path& path, Sync sync);

    bool Prepare(std::string& error);
    void Finalize();
    [[noreturn]] void Fail(const std::string& what);

    sqlite3* db = nullptr;
    std::filesystem::path path;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
};

}  // namespace Platform
