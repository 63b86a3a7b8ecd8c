#include "platform/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/sqlite_pref_store.h"
#include "platform/process_state.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {

struct DataDirState {
    fs::path explicitDir;
    std::optional<fs::path> resolved;
    int lockFd = -1;  // the open lock file while this process holds its folder
    fs::path lockedDir;
};

DataDirState& State() {
    static DataDirState state;
    return state;
}

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// mkdir -p of the data folder; says why when it cannot. Every folder it makes is the player's alone
// (0700, as the XDG rules ask): no other user may look at the progress or hold the lock file.
bool CreateFolder(std::string& error) {
    const fs::path dir = DataDir::Get();
    if (dir.empty()) {
        error = "no data folder is given (no --data-dir, $XDG_DATA_HOME or $HOME)";
        return false;
    }
    std::error_code ec;
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        if (std::error_code missing; fs::is_directory(partial, missing)) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            ec = std::error_code(errno, std::generic_category());
            break;
        }
    }
    if (ec || !fs::is_directory(dir)) {
        error = "cannot create the data folder " + Quoted(dir) + " (" + (ec ? ec.message() : "not a folder") + ")";
        return false;
    }
    return true;
}

}  // namespace

void DataDir::Set(const fs::path& path) {
    State().explicitDir = path;
    State().resolved.reset();
}

fs::path DataDir::Get() {
    auto& s = State();
    if (!s.resolved) s.resolved = Resolve();
    return *s.resolved;
}

fs::path DataDir::Resolve() {
    return Resolve(State().explicitDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path DataDir::Resolve(const fs::path& explicitDir, const char* xdgDataHome, const char* home) {
    if (!explicitDir.empty()) return explicitDir;
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "quizrun";
    if (home && *home) return fs::path(home) / ".local" / "share" / "quizrun";
    return {};
}

bool DataDir::Create() {
    std::string error;
    if (CreateFolder(error)) return true;
    Log::Error(error);
    return false;
}

fs::path DataDir::PrefsPath() {
    const fs::path dir = Get();
    return dir.empty() ? fs::path() : dir / "prefs.sqlite";
}

bool DataDir::UsePrefStore() {
    if (std::string error; !CreateFolder(error)) {
        Log::Error("preference store: " + error +
                   "; keeping preferences in memory for this run, nothing will be saved");
        PlayerPrefs::UseStore(std::make_unique<MemoryPrefStore>());
        return false;
    }
    std::unique_ptr<PrefStore> store = SqlitePrefStore::Open(PrefsPath());
    const bool onFile = dynamic_cast<SqlitePrefStore*>(store.get()) != nullptr;
    PlayerPrefs::UseStore(std::move(store));
    if (onFile) Log::Info("preference store: " + Quoted(PrefsPath()));
    return onFile;
}

DataDir::LockResult DataDir::Lock(std::string& error) {
    auto& s = State();
    const fs::path dir = Get();
    if (s.lockFd >= 0 && s.lockedDir == dir) return LockResult::Taken;
    Unlock();
    if (!CreateFolder(error)) return LockResult::Unavailable;
    const fs::path file = dir / "lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + Quoted(file) + " (" + std::strerror(errno) + ")";
        return LockResult::Unavailable;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return LockResult::InUse;
        error = "cannot lock " + Quoted(file) + " (" + std::strerror(err) + ")";
        return LockResult::Unavailable;
    }
    s.lockFd = fd;
    s.lockedDir = dir;
    return LockResult::Taken;
}

void DataDir::Unlock() {
    auto& s = State();
    if (s.lockFd < 0) return;
    ::close(s.lockFd);  // closing the only descriptor of the lock file drops the lock
    s.lockFd = -1;
    s.lockedDir.clear();
}

void DataDir::ResetForTests() {
    Unlock();
    State().explicitDir.clear();
    State().resolved.reset();
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"DataDir", Platform::ProcessState::Order::Platform, &Platform::DataDir::ResetForTests};
}  // namespace
