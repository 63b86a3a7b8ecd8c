#include "platform/sqlite_pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/held_pref_store.h"
#include "platform/log.h"
#include "platform/utc_stamp.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {

// Another copy of the game may hold the write lock for a moment; wait that long before a commit gives
// up (it stays pending and the next frame tries again).
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kHasTable = "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'";
constexpr const char* kForeignTable = "it holds no preference table of this game: ";

// The files SQLite keeps beside the store; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

fs::path WithSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves the store and its companions to "<name>.corrupt-<UTC time>" (plus "-<n>" when that name is
// taken already), so that nothing is ever overwritten. Returns the new name of the store, or an empty
// path with `error` set.
fs::path SetAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 1;; ++n) {
        bool free = !Taken(target);
        for (const char* c : kCompanions) free = free && !Taken(target + c);
        if (free) break;
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* c : kCompanions) {
        const fs::path companion = WithSuffix(path, c);
        if (!Taken(companion)) continue;
        fs::rename(companion, target + c, ec);
        if (ec) {
            error = "moving " + Quoted(companion) + ": " + ec.message();
            return {};
        }
    }
    return target;
}

// Runs one statement to its end; `first` receives the first column of the first row, if any.
int Exec(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool firstRow = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (firstRow && first) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *first = text ? reinterpret_cast<const char*>(text) : "";
        }
        firstRow = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every row of the table that this game could have written. Keys are taken with their length: a key may
// hold a NUL byte and must stay its own key. Only this game writes the table, so a row that is not one
// of its text keys with a 32-bit integer is skipped with one line, not turned into a key or a number the
// player never had (a key stored as bytes would shadow the text key of the same spelling).
// The lines go to `skipped` when given, else to the log.
std::map<std::string, int> ReadRows(sqlite3* db, sqlite3_stmt* selectAll, const fs::path& path,
                                    std::vector<std::string>* skipped = nullptr) {
    auto report = [skipped](std::string line) {
        if (skipped) skipped->push_back(std::move(line));
        else Log::Error(line);
    };
    std::map<std::string, int> values;
    int rc;
    while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
        const int keyType = sqlite3_column_type(selectAll, 0);
        const unsigned char* key = sqlite3_column_text(selectAll, 0);
        const std::string name = key ? std::string(reinterpret_cast<const char*>(key),
                                                   static_cast<size_t>(sqlite3_column_bytes(selectAll, 0)))
                                     : std::string();
        if (keyType != SQLITE_TEXT) {
            report("preference store: " + Quoted(path) + ": a key that is not text (\"" + name + "\"); skipped");
            continue;
        }
        const sqlite_int64 value = sqlite3_column_int64(selectAll, 1);
        if (sqlite3_column_type(selectAll, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            report("preference store: " + Quoted(path) + ": key \"" + name + "\" holds no 32-bit integer; skipped");
            continue;
        }
        values[name] = static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) report("preference store: reading " + Quoted(path) + " failed: " + sqlite3_errmsg(db));
    sqlite3_reset(selectAll);
    return values;
}

// A new store file is the player's alone (SQLite gives its -wal and -shm files the same mode).
void CreatePrivate(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace

struct SqlitePrefStore::Attempt {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    std::unique_ptr<PrefStore> store;
    std::map<std::string, int> values;  // what could be read of the file as it is
    std::vector<std::string> skipped;   // and the lines about rows it skipped, for the log

    static Attempt Failed(OpenFailure failure, std::string reason) {
        Attempt attempt;
        attempt.failure = failure;
        attempt.reason = std::move(reason);
        return attempt;
    }
};

SqlitePrefStore::SqlitePrefStore(sqlite3* db, fs::path path) : db(db), path(std::move(path)) {}

SqlitePrefStore::~SqlitePrefStore() {
    Finalize();
    // Closing the last connection checkpoints the log into the file and removes the -wal and -shm files.
    sqlite3_close(db);
}

void SqlitePrefStore::Finalize() {
    for (sqlite3_stmt** stmt : {&selectAll, &upsert, &begin, &commit, &rollback, &deleteAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

bool SqlitePrefStore::Prepare(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&selectAll, kSelectAll},
        {&upsert, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

SqlitePrefStore::Attempt SqlitePrefStore::Inspect(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return {};
    if (!fs::is_regular_file(status)) return Attempt::Failed(OpenFailure::Unreadable, "it is not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Attempt::Failed(OpenFailure::Unreadable, std::strerror(errno));
    char header[16];
    const ssize_t length = ::read(fd, header, sizeof header);
    ::close(fd);
    if (length == 0) return {};  // an empty file is an empty database
    if (length != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
        return Attempt::Failed(OpenFailure::NotAStore, "file is not a database");
    }

    // A read-only connection never writes the file or its log, not even on close. Where the game may not
    // write (a read-only folder, a full disk) the -shm it needs cannot be made: a store whose log holds
    // nothing can then be read as immutable (an earlier failed open may have left an empty log).
    std::error_code logEc;
    const bool hasLog = fs::file_size(WithSuffix(path, "-wal"), logEc) > 0 && !logEc;
    Attempt seen;
    for (const bool immutable : {false, true}) {
        if (immutable && hasLog) break;
        seen = Read(path, immutable);
        if (seen.failure != OpenFailure::Unreadable) break;
    }
    return seen;
}

SqlitePrefStore::Attempt SqlitePrefStore::Read(const fs::path& path, bool immutable) {
    sqlite3* raw = nullptr;
    std::string name = path.string();
    if (immutable) {
        std::string uri = "file:";
        for (const char c : name) {
            if (c == '%' || c == '?' || c == '#') {
                static const char kHex[] = "0123456789ABCDEF";
                uri += '%';
                uri += kHex[static_cast<unsigned char>(c) >> 4];
                uri += kHex[static_cast<unsigned char>(c) & 15];
            } else {
                uri += c;
            }
        }
        name = uri + "?immutable=1";
    }
    const int openRc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{raw};
    if (openRc != SQLITE_OK) {
        return Attempt::Failed(OpenFailure::Unreadable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    auto failed = [raw](int rc) -> Attempt {
        return Attempt::Failed(IsDamage(rc) ? OpenFailure::NotAStore : OpenFailure::Unreadable, sqlite3_errmsg(raw));
    };
    // Reads every page once, so that damage shows now and not in the middle of the game.
    std::string verdict;
    if (int rc = Exec(raw, "PRAGMA quick_check", &verdict); rc != SQLITE_OK) return failed(rc);
    if (verdict != "ok") return Attempt::Failed(OpenFailure::NotAStore, "it is damaged: " + verdict);
    std::string hasTable;
    if (int rc = Exec(raw, kHasTable, &hasTable); rc != SQLITE_OK) return failed(rc);
    Attempt seen;
    if (!hasTable.empty()) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(raw, kSelectAll, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return Attempt::Failed(OpenFailure::NotAStore, std::string(kForeignTable) + sqlite3_errmsg(raw));
        }
        seen.values = ReadRows(raw, stmt, path, &seen.skipped);
        sqlite3_finalize(stmt);
    }
    return seen;
}

SqlitePrefStore::Attempt SqlitePrefStore::TryOpen(const fs::path& path, Sync sync) {
    Attempt inspected = Inspect(path);
    if (inspected.failure != OpenFailure::None) return inspected;
    // From here on, whatever fails leaves the file as it was read: the game plays on with those values.
    auto cannotWrite = [&inspected](std::string reason) {
        return Attempt{OpenFailure::CannotWrite, std::move(reason), nullptr, std::move(inspected.values),
                       std::move(inspected.skipped)};
    };

    CreatePrivate(path);
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, even a failed one, so every return below closes it.
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(raw, path));
    if (openRc != SQLITE_OK) return cannotWrite(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) return cannotWrite("it is read-only");
    auto failed = [&](int rc) -> Attempt {
        if (IsDamage(rc)) return Attempt::Failed(OpenFailure::NotAStore, sqlite3_errmsg(raw));
        return cannotWrite(sqlite3_errmsg(raw));
    };

    std::string mode;
    if (int rc = Exec(raw, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return failed(rc);
    // Without WAL (a file system without shared memory) the rollback journal keeps commits whole too.
    if (mode != "wal") Log::Info("preference store: " + Quoted(path) + " runs with journal mode " + mode);
    const char* syncPragma = sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (int rc = Exec(raw, syncPragma); rc != SQLITE_OK) return failed(rc);
    if (int rc = Exec(raw, kCreateTable); rc != SQLITE_OK) return failed(rc);
    std::string error;
    if (!store->Prepare(error)) return cannotWrite(error);
    Attempt opened;
    opened.store = std::move(store);
    return opened;
}

std::unique_ptr<PrefStore> SqlitePrefStore::Open(const fs::path& path, Sync sync) {
    const std::string inMemory = "; keeping preferences in memory for this run, nothing will be saved";
    Attempt attempt = TryOpen(path, sync);
    if (attempt.failure == OpenFailure::None) return std::move(attempt.store);

    if (attempt.failure == OpenFailure::NotAStore) {
        std::string error;
        const fs::path aside = SetAside(path, error);
        if (aside.empty()) {
            Log::Error("preference store: " + Quoted(path) + " is not a readable preference database (" +
                       attempt.reason + ") and cannot be set aside (" + error + ")" + inMemory);
            return std::make_unique<MemoryPrefStore>();
        }
        Log::Error("preference store: " + Quoted(path) + " is not a readable preference database (" +
                   attempt.reason + "); set aside as " + Quoted(aside) + ", starting a fresh store");
        attempt = TryOpen(path, sync);
        if (attempt.failure == OpenFailure::None) return std::move(attempt.store);
    }
    if (attempt.failure == OpenFailure::CannotWrite) {
        // Progress read is progress kept: the game plays on with it, and each commit tries the file again.
        for (const std::string& line : attempt.skipped) Log::Error(line);
        Log::Error("preference store: cannot write " + Quoted(path) + " (" + attempt.reason + "); its " +
                   std::to_string(attempt.values.size()) +
                   " keys are loaded and kept in memory, and everything is saved once it can be written again");
        auto reopen = [path, sync](std::string& why) -> std::unique_ptr<PrefStore> {
            Attempt again = TryOpen(path, sync);
            why = again.reason;
            return again.failure == OpenFailure::None ? std::move(again.store) : nullptr;
        };
        return std::make_unique<HeldPrefStore>(Quoted(path), std::move(attempt.values), std::move(reopen));
    }
    // A file the player may not read is no damage: it stays where it is, untouched, for another run.
    Log::Error("preference store: cannot read " + Quoted(path) + " (" + attempt.reason + "); it is kept as it is" +
               inMemory);
    return std::make_unique<MemoryPrefStore>();
}

std::map<std::string, int> SqlitePrefStore::LoadAll() { return ReadRows(db, selectAll, path); }

void SqlitePrefStore::Fail(const std::string& what) {
    const std::string message = "writing " + Quoted(path) + " failed (" + what + "): " + sqlite3_errmsg(db);
    // A statement that failed inside the transaction may leave it open; close it so the next try starts clean.
    if (!sqlite3_get_autocommit(db)) {
        sqlite3_step(rollback);
        sqlite3_reset(rollback);
    }
    throw std::runtime_error(message);
}

void SqlitePrefStore::Commit(const std::map<std::string, int>& changed) {
    if (changed.empty()) return;
    const int beginRc = sqlite3_step(begin);
    sqlite3_reset(begin);
    if (beginRc != SQLITE_DONE) Fail("begin");
    for (const auto& [key, value] : changed) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, value);
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc != SQLITE_DONE) Fail("key \"" + key + "\"");
    }
    const int commitRc = sqlite3_step(commit);
    sqlite3_reset(commit);
    if (commitRc != SQLITE_DONE) Fail("commit");
}

void SqlitePrefStore::Clear() {
    const int rc = sqlite3_step(deleteAll);
    sqlite3_reset(deleteAll);
    if (rc != SQLITE_DONE) Fail("clear");
}

}  // namespace Platform
