#include "platform/sqlite_pref_store.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <regex>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/temp_dir.h"
#include "support/crash_vfs.h"
#include "support/game_reset.h"

namespace fs = std::filesystem;
using Platform::Log;
using Platform::LogLevel;
using Platform::MemoryPrefStore;
using Platform::PlayerPrefs;
using Platform::PrefStore;
using Platform::SqlitePrefStore;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (const auto& line : Log::TakeCaptured()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

bool IsFileStore(const std::unique_ptr<PrefStore>& store) {
    return dynamic_cast<SqlitePrefStore*>(store.get()) != nullptr;
}

// A second connection to the same file, as another program (or a broken disk) would see it.
struct Peer {
    explicit Peer(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
    ~Peer() { sqlite3_close(db); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }
    std::map<std::string, int> Rows() {
        std::map<std::string, int> rows;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
        }
        sqlite3_finalize(stmt);
        return rows;
    }
    sqlite3* db = nullptr;
};

// Sets or clears the file system's immutable flag, which even root cannot write through. False when
// the file system or the process may not do it.
bool SetImmutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    static const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Writes a few keys through a file store and closes it again.
void MakeStore(const fs::path& path, const std::map<std::string, int>& values) {
    auto store = SqlitePrefStore::Open(path);
    ASSERT_TRUE(IsFileStore(store));
    store->Commit(values);
}

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
    void TearDown() override {
        TestSupport::FreshProcess();  // closes the file before the folder goes
        for (const auto& p : immutable) SetImmutable(p, false);
        for (const auto& p : readOnly) fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
    }

    // Opens the store the way the game does and expects no complaint.
    void UseFileStore() {
        auto store = SqlitePrefStore::Open(path);
        ASSERT_TRUE(IsFileStore(store));
        PlayerPrefs::UseStore(std::move(store));
        EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());
    }

    void MakeStore(const std::map<std::string, int>& values) { ::MakeStore(path, values); }

    // Root writes through permissions, so it needs the immutable flag; anyone else drops the write bits.
    bool MakeReadOnly(const fs::path& p) {
        if (geteuid() != 0) {
            fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            readOnly.push_back(p);
            return true;
        }
        if (!SetImmutable(p, true)) return false;
        immutable.push_back(p);
        return true;
    }

    TempDir dir;
    fs::path path = dir / "prefs.sqlite";
    std::vector<fs::path> immutable;
    std::vector<fs::path> readOnly;
};

TEST_F(SqlitePrefStoreTest, CommittedValuesSurviveReopening) {
    UseFileStore();
    const std::map<std::string, int> values = {
        {"heart", 3}, {"level12", 2}, {"关卡", -7}, {"min", INT_MIN}, {"max", INT_MAX}, {"", 1},
        {std::string("heart\0x", 7), 5}};  // a NUL byte inside a key keeps it a key of its own
    for (const auto& [k, v] : values) PlayerPrefs::SetInt(k, 99);
    for (const auto& [k, v] : values) PlayerPrefs::SetInt(k, v);  // the last write of a key wins
    PlayerPrefs::Commit();
    EXPECT_EQ(PlayerPrefs::PendingCount(), 0u);
    PlayerPrefs::SetInt("heart", 8);  // never committed: the crash case

    PlayerPrefs::ResetForTests();
    UseFileStore();
    EXPECT_EQ(PlayerPrefs::All(), values);
}

TEST_F(SqlitePrefStoreTest, ShutdownCommitsPendingChangesAndClosesTheFile) {
    UseFileStore();
    PlayerPrefs::SetInt("heart", 5);
    PlayerPrefs::Shutdown();
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 5);
    // Closed: the log is folded back into the file.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-wal"));

    PlayerPrefs::ResetForTests();
    UseFileStore();
    EXPECT_EQ(PlayerPrefs::All(), (std::map<std::string, int>{{"heart", 5}}));
}

// Keys are written in order; a refusal in the middle must take back the ones before it.
TEST_F(SqlitePrefStoreTest, AFramesChangesCommitAllOrNothing) {
    UseFileStore();
    Peer peer(path);
    peer.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
              "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("m", 3);
    PlayerPrefs::SetInt("z", 4);

    PlayerPrefs::Commit();
    EXPECT_THAT(peer.Rows(), ::testing::IsEmpty());
    EXPECT_EQ(PlayerPrefs::PendingCount(), 4u);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("disk says no"));

    PlayerPrefs::Commit();  // still refused: retried, but not logged again every frame
    EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());

    peer.Exec("DROP TRIGGER refuse");
    PlayerPrefs::Commit();
    EXPECT_EQ(peer.Rows(), (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"m", 3}, {"z", 4}}));
    EXPECT_EQ(PlayerPrefs::PendingCount(), 0u);
}

TEST_F(SqlitePrefStoreTest, DeleteAllEmptiesTheFile) {
    MakeStore({{"heart", 3}, {"goldSum", 2}});
    UseFileStore();
    PlayerPrefs::SetInt("pending", 1);
    PlayerPrefs::DeleteAll();
    EXPECT_THAT(PlayerPrefs::All(), ::testing::IsEmpty());
    PlayerPrefs::SetInt("after", 4);
    PlayerPrefs::Commit();

    PlayerPrefs::ResetForTests();
    UseFileStore();
    EXPECT_EQ(PlayerPrefs::All(), (std::map<std::string, int>{{"after", 4}}));
}

// Rows the game never writes: values that are not 32-bit integers, and keys that are not text (a key
// stored as bytes sorts after the text key of the same spelling and would shadow it).
TEST_F(SqlitePrefStoreTest, RowsThatAreNotTheGamesAreSkippedNotTakenIn) {
    MakeStore({{"heart", 4}});
    {
        Peer peer(path);
        peer.Exec("INSERT INTO prefs VALUES('big', 5000000000), ('word', 'seven'), ('half', 1.5), "
                  "(CAST('heart' AS BLOB), 1)");
    }
    PlayerPrefs::UseStore(SqlitePrefStore::Open(path));
    EXPECT_EQ(PlayerPrefs::All(), (std::map<std::string, int>{{"heart", 4}}));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors, ::testing::Each(HasSubstr(path.string())));
    EXPECT_THAT(errors, ::testing::UnorderedElementsAre(HasSubstr("\"big\""), HasSubstr("\"word\""),
                                                        HasSubstr("\"half\""), HasSubstr("not text (\"heart\")")));
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());

    // And the game's own key still commits and reads back as itself.
    PlayerPrefs::SetInt("heart", 3);
    PlayerPrefs::Commit();
    PlayerPrefs::UseStore(SqlitePrefStore::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 3);
}

struct BadFile {
    const char* name;
    // Leaves something that is not this game's store at the path.
    void (*make)(const fs::path& path);
};

class SqlitePrefStoreBadFileTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<BadFile> {
};

TEST_P(SqlitePrefStoreBadFileTest, IsReportedSetAsideAndReplacedByAFreshStore) {
    GetParam().make(path);
    const std::string original = ReadFile(path);
    WriteFile(dir / "prefs.sqlite-wal", "stray log");
    WriteFile(dir / "prefs.sqlite-shm", "stray index");

    auto store = SqlitePrefStore::Open(path);
    ASSERT_TRUE(IsFileStore(store));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("\"" + path.string() + "\""));
    EXPECT_THAT(errors[0], HasSubstr("set aside"));

    const auto aside = SetAsideFiles(dir.path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == original);
    EXPECT_THAT(errors[0], HasSubstr(aside[0].string()));
    // The log moves with its store untouched; the shared index is SQLite's scratch space and only moves.
    EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "stray log");
    EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));

    // The fresh store starts empty and keeps what it is given.
    PlayerPrefs::UseStore(std::move(store));
    EXPECT_THAT(PlayerPrefs::All(), ::testing::IsEmpty());
    PlayerPrefs::SetInt("heart", 2);
    PlayerPrefs::Commit();
    PlayerPrefs::ResetForTests();
    UseFileStore();
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2);
    EXPECT_EQ(SetAsideFiles(dir.path).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefStoreBadFileTest,
    ::testing::Values(
        BadFile{"Text", [](const fs::path& p) { WriteFile(p, "heart=3\ngoldSum=2\n"); }},
        BadFile{"HeaderThenNoise",
                [](const fs::path& p) {
                    WriteFile(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\xab'));
                }},
        BadFile{"DamagedPages",
                [](const fs::path& p) {
                    std::map<std::string, int> many;
                    for (int i = 0; i < 2000; ++i) many["level" + std::to_string(i)] = i % 4;
                    MakeStore(p, many);
                    std::string bytes = ReadFile(p);
                    ASSERT_GT(bytes.size(), 3u * 4096);
                    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = '\xff';
                    WriteFile(p, bytes);
                }},
        BadFile{"ForeignTable",
                [](const fs::path& p) {
                    Peer peer(p);
                    peer.Exec("CREATE TABLE prefs(name TEXT, amount REAL); INSERT INTO prefs VALUES('x', 1.5)");
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, ASecondBadFileNeverOverwritesTheFirstSetAside) {
    WriteFile(path, "first");
    SqlitePrefStore::Open(path);
    WriteFile(path, "second");
    SqlitePrefStore::Open(path);  // most likely in the same second

    std::vector<std::string> contents;
    for (const auto& p : SetAsideFiles(dir.path)) contents.push_back(ReadFile(p));
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first", "second"));
}

// Runs the open child (as nobody when the tests run as root) on `store` with `steps`; its output lines.
std::vector<std::string> RunAsPlayer(const fs::path& store, const std::vector<std::string>& steps) {
    std::string command = std::string(QUIZRUN_CHILD_PREF_STORE_OPEN_CHILD) + " '" + store.string() + "'";
    for (const std::string& step : steps) command += " '" + step + "'";
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"popen failed"};
    std::vector<std::string> lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) lines.emplace_back(buffer, std::strcspn(buffer, "\n"));
    if (::pclose(pipe) != 0) lines.push_back("exit status not 0");
    return lines;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// The folder and its files go to nobody when the tests run as root, so that the child's rights are
// their modes.
void GiveToPlayer(const fs::path& folder) {
    if (geteuid() != 0) return;
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0) << std::strerror(errno);
    for (const auto& entry : fs::directory_iterator(folder))
        ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0) << std::strerror(errno);
}

TEST_F(SqlitePrefStoreTest, AStoreThePlayerMayNotReadIsKeptWhereItIsAndPlayedInMemory) {
    MakeStore({{"heart", 3}});
    fs::permissions(path, fs::perms::none);
    GiveToPlayer(dir.path);

    const auto lines = RunAsPlayer(path, {"set", "heart", "2"});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "memory");
    const auto errors = Starting(lines, "error ");
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_THAT(errors[0], HasSubstr("cannot read"));
    EXPECT_THAT(errors[0], HasSubstr("kept as it is"));
    EXPECT_THAT(errors[0], HasSubstr("in memory"));

    // Nothing was moved or written: once the player may read it again, the progress is all there.
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::none);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    Peer peer(path);
    EXPECT_EQ(peer.Rows(), (std::map<std::string, int>{{"heart", 3}}));
}

// A data folder the player may not write (no -wal can be made beside the store): the stored progress
// loads, the run is held in memory, and everything held lands in the file once the folder takes writes.
struct RightsBack {
    const char* name;
    friend void PrintTo(const RightsBack& r, std::ostream* os) { *os << r.name; }
    std::vector<std::string> steps;  // "FOLDER" stands for the data folder
    std::map<std::string, int> saved;
    size_t errors;  // the line at start, and one at exit when nothing could be saved
};

class SqlitePrefStoreReadOnlyFolderTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<RightsBack> {};

TEST_P(SqlitePrefStoreReadOnlyFolderTest, HoldsTheRunUntilTheFolderTakesWrites) {
    MakeStore({{"heart", 3}, {"level1", 2}});
    ASSERT_FALSE(fs::exists(dir / "prefs.sqlite-wal"));
    GiveToPlayer(dir.path);
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    readOnly.push_back(dir.path);  // writable again for the clean-up, whatever happens

    std::vector<std::string> steps = GetParam().steps;
    for (auto& step : steps)
        if (step == "FOLDER") step = dir.path.string();
    const auto lines = RunAsPlayer(path, steps);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "held") << ::testing::PrintToString(lines);
    const auto errors = Starting(lines, "error ");
    ASSERT_EQ(errors.size(), GetParam().errors) << ::testing::PrintToString(lines);
    EXPECT_THAT(errors[0], HasSubstr("cannot write"));
    EXPECT_THAT(errors[0], HasSubstr("its 2 keys are loaded"));

    fs::permissions(dir.path, fs::perms::owner_all);
    Peer peer(path);
    EXPECT_EQ(peer.Rows(), GetParam().saved);
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rights, SqlitePrefStoreReadOnlyFolderTest,
    ::testing::Values(
        RightsBack{"AtALaterCommit",
                   {"set", "heart", "2", "set", "level2", "1", "chmod", "700", "FOLDER", "set", "level3", "1"},
                   {{"heart", 2}, {"level1", 2}, {"level2", 1}, {"level3", 1}},
                   1},
        RightsBack{"AtExit", {"set", "heart", "2", "chmod", "700", "FOLDER"}, {{"heart", 2}, {"level1", 2}}, 1},
        RightsBack{"Never", {"set", "heart", "2"}, {{"heart", 3}, {"level1", 2}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk, after a first run or at a fresh install: the progress on disk loads (a full disk cannot
// give the shared-memory index room, so the store is read as it lies), the run is held in memory, and
// the first commit after room comes back saves all of it.
class SqlitePrefStoreFullDiskTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<std::map<std::string, int>> {};

TEST_P(SqlitePrefStoreFullDiskTest, HoldsTheRunUntilThereIsRoomAgain) {
    const std::map<std::string, int> before = GetParam();
    if (!before.empty()) MakeStore(before);
    TestSupport::CrashVfs disk(1);
    disk.SetDiskFull(true);

    PlayerPrefs::UseStore(SqlitePrefStore::Open(path));
    auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("cannot write"));
    EXPECT_THAT(errors[0], HasSubstr("its " + std::to_string(before.size()) + " keys are loaded"));
    EXPECT_EQ(PlayerPrefs::All(), before);

    PlayerPrefs::SetInt("heart", 2);
    PlayerPrefs::Commit();
    EXPECT_EQ(PlayerPrefs::PendingCount(), 0u);  // held by the store, which says nothing more
    EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());

    disk.SetDiskFull(false);
    PlayerPrefs::SetInt("level2", 1);
    PlayerPrefs::Commit();
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, HasSubstr("can be written again"));

    std::map<std::string, int> expected = before;
    expected["heart"] = 2;
    expected["level2"] = 1;
    PlayerPrefs::Shutdown();
    EXPECT_EQ(SqlitePrefStore::Open(path)->LoadAll(), expected);
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());
}

INSTANTIATE_TEST_SUITE_P(Progress, SqlitePrefStoreFullDiskTest,
                         ::testing::Values(std::map<std::string, int>{},
                                           std::map<std::string, int>{{"heart", 4}, {"level1", 2}}),
                         [](const auto& info) { return info.param.empty() ? "FreshInstall" : "AfterAFirstRun"; });

struct Unusable {
    const char* name;
    // Returns the store path to open, in a place where no store can be made.
    fs::path (*make)(const TempDir& dir);
};

class SqlitePrefStoreUnusableTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(SqlitePrefStoreUnusableTest, FallsBackToMemoryWithALogLine) {
    const fs::path where = GetParam().make(dir);
    auto store = SqlitePrefStore::Open(where);
    EXPECT_FALSE(IsFileStore(store));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("\"" + where.string() + "\""));
    EXPECT_THAT(errors[0], HasSubstr("in memory"));

    // The game runs on regardless.
    PlayerPrefs::UseStore(std::move(store));
    PlayerPrefs::SetInt("heart", 1);
    PlayerPrefs::Commit();
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 1);
    EXPECT_EQ(PlayerPrefs::PendingCount(), 0u);
    EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Places, SqlitePrefStoreUnusableTest,
    ::testing::Values(Unusable{"MissingFolder", [](const TempDir& d) { return d / "missing" / "prefs.sqlite"; }},
                      Unusable{"FileInTheWay",
                               [](const TempDir& d) {
                                   WriteFile(d / "file", "x");
                                   return d / "file" / "prefs.sqlite";
                               }},
                      Unusable{"FolderAtThePath",
                               [](const TempDir& d) {
                                   fs::create_directory(d / "prefs.sqlite");
                                   return d / "prefs.sqlite";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, AReadOnlyFolderFallsBackToMemory) {
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    WriteFile(folder / "prefs.sqlite", "not a store");
    if (!MakeReadOnly(folder)) GTEST_SKIP() << "cannot make a folder read-only here";

    auto store = SqlitePrefStore::Open(folder / "prefs.sqlite");
    EXPECT_FALSE(IsFileStore(store));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("cannot be set aside"));
    EXPECT_THAT(errors[0], HasSubstr("in memory"));
    EXPECT_EQ(ReadFile(folder / "prefs.sqlite"), "not a store");
}

TEST_F(SqlitePrefStoreTest, AReadOnlyStoreIsLoadedIntoMemory) {
    MakeStore({{"heart", 4}, {"level0", 3}});
    const std::string before = ReadFile(path);
    if (!MakeReadOnly(path)) GTEST_SKIP() << "cannot make a file read-only here";

    auto store = SqlitePrefStore::Open(path);
    EXPECT_FALSE(IsFileStore(store));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("read-only"));
    PlayerPrefs::UseStore(std::move(store));
    EXPECT_EQ(PlayerPrefs::All(), (std::map<std::string, int>{{"heart", 4}, {"level0", 3}}));
    PlayerPrefs::SetInt("heart", 3);
    PlayerPrefs::Commit();
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());
}

}  // namespace
