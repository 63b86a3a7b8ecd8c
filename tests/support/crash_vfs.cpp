#include "support/crash_vfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace TestSupport {
namespace {

constexpr int64_t kSector = 512;

struct CrashFile {
    sqlite3_file base;
    CrashVfs* owner;
    std::string path;  // empty for files SQLite opens without a name (temporary ones): not tracked
    sqlite3_file* real;
};

CrashVfs* Owner(sqlite3_vfs* vfs) { return static_cast<CrashVfs*>(vfs->pAppData); }
CrashFile* Of(sqlite3_file* f) { return reinterpret_cast<CrashFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Apply(std::string& image, const CrashVfs::Change& change) {
    if (change.truncate) {
        image.resize(static_cast<size_t>(change.size));
        return;
    }
    const size_t end = static_cast<size_t>(change.offset) + change.data.size();
    if (image.size() < end) image.resize(end);
    image.replace(static_cast<size_t>(change.offset), change.data.size(), change.data);
}

int64_t RealSize(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    return Real(f)->pMethods->xFileSize(Real(f), &size) == SQLITE_OK ? size : 0;
}

int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    Of(f)->path.~basic_string();
    return rc;
}

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (Of(f)->owner->PowerIsOff()) return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    CrashVfs* owner = Of(f)->owner;
    if (!owner->Operate()) return SQLITE_IOERR_WRITE;
    if (owner->DiskFull() && offset + amount > RealSize(f)) return SQLITE_FULL;
    if (!Of(f)->path.empty())
        owner->Track(Of(f)->path).since.push_back({offset, std::string(static_cast<const char*>(data), static_cast<size_t>(amount)), false, 0});
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    CrashVfs* owner = Of(f)->owner;
    if (!owner->Operate()) return SQLITE_IOERR_TRUNCATE;
    if (owner->DiskFull() && size > RealSize(f)) return SQLITE_FULL;
    if (!Of(f)->path.empty()) owner->Track(Of(f)->path).since.push_back({0, {}, true, size});
    return Real(f)->pMethods->xTruncate(Real(f), size);
}

// What was written reaches the disk. The real file needs no sync: no real power goes.
int Sync(sqlite3_file* f, int) {
    CrashVfs* owner = Of(f)->owner;
    if (!owner->Operate()) return SQLITE_IOERR_FSYNC;
    if (!Of(f)->path.empty()) {
        CrashVfs::Tracked& t = owner->Track(Of(f)->path);
        for (const auto& change : t.since) Apply(t.synced, change);
        t.since.clear();
    }
    return SQLITE_OK;
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (Of(f)->owner->PowerIsOff()) return SQLITE_IOERR_FSTAT;
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    if (Of(f)->owner->PowerIsOff()) return SQLITE_IOERR_LOCK;
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    CrashVfs* owner = Of(f)->owner;
    if (owner->PowerIsOff()) return SQLITE_IOERR_SHMMAP;
    if (owner->DiskFull() && extend) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: no memory-mapped reads, so that every read goes through Read.
const sqlite3_io_methods kMethods = {
    2,        Close,      Read,        Write,      Truncate, Sync,    FileSize,   Lock,
    Unlock,   CheckReservedLock,       FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,   ShmLock,    ShmBarrier,  ShmUnmap,   nullptr,  nullptr,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    CrashVfs* owner = Owner(vfs);
    CrashFile* ours = Of(file);
    ours->base.pMethods = nullptr;
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    if (owner->PowerIsOff()) return SQLITE_IOERR;
    const int rc = owner->Real()->xOpen(owner->Real(), name, ours->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    ours->owner = owner;
    new (&ours->path) std::string(name ? name : "");
    if (name) owner->Track(name);  // remembers the file as it is on disk now
    ours->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// A removed file is gone at once (SQLite syncs the folder where that matters).
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    CrashVfs* owner = Owner(vfs);
    if (!owner->Operate()) return SQLITE_IOERR_DELETE;
    owner->Forget(name);
    return owner->Real()->xDelete(owner->Real(), name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Owner(vfs)->Real()->xAccess(Owner(vfs)->Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Owner(vfs)->Real()->xFullPathname(Owner(vfs)->Real(), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Owner(vfs)->Real()->xRandomness(Owner(vfs)->Real(), n, out); }
int Sleep(sqlite3_vfs* vfs, int microseconds) { return Owner(vfs)->Real()->xSleep(Owner(vfs)->Real(), microseconds); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Owner(vfs)->Real()->xCurrentTime(Owner(vfs)->Real(), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) { return Owner(vfs)->Real()->xGetLastError(Owner(vfs)->Real(), n, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Owner(vfs)->Real()->xCurrentTimeInt64(Owner(vfs)->Real(), out);
}

}  // namespace

CrashVfs::CrashVfs(uint32_t seed) : real(sqlite3_vfs_find(nullptr)), vfs(std::make_unique<sqlite3_vfs>()), random(seed) {
    if (!real) throw std::runtime_error("no default SQLite VFS");
    std::memset(vfs.get(), 0, sizeof(sqlite3_vfs));
    vfs->iVersion = 2;
    vfs->szOsFile = static_cast<int>(sizeof(CrashFile)) + real->szOsFile;
    vfs->mxPathname = real->mxPathname;
    vfs->zName = "quizrun-crash";
    vfs->pAppData = this;
    vfs->xOpen = Open;
    vfs->xDelete = Delete;
    vfs->xAccess = Access;
    vfs->xFullPathname = FullPathname;
    vfs->xRandomness = Randomness;
    vfs->xSleep = Sleep;
    vfs->xCurrentTime = CurrentTime;
    vfs->xGetLastError = GetLastError;
    vfs->xCurrentTimeInt64 = CurrentTimeInt64;
    if (sqlite3_vfs_register(vfs.get(), 1) != SQLITE_OK) throw std::runtime_error("cannot register the crash VFS");
}

CrashVfs::~CrashVfs() {
    sqlite3_vfs_unregister(vfs.get());
    sqlite3_vfs_register(real, 1);
}

void CrashVfs::CutPowerAfter(int64_t n) { cutAt = n > 0 ? operations + n : 0; }

bool CrashVfs::Operate() {
    if (off) return false;
    ++operations;
    if (cutAt != 0 && operations >= cutAt) off = true;
    return !off;
}

CrashVfs::Tracked& CrashVfs::Track(const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) it = files.emplace(path, Tracked{ReadAll(path), {}}).first;
    return it->second;
}

void CrashVfs::Forget(const std::string& path) { files.erase(path); }

void CrashVfs::PowerBack() {
    namespace fs = std::filesystem;
    std::uniform_int_distribution<int> fate(0, 2);  // kept, lost, torn
    for (auto& [path, tracked] : files) {
        std::string image = tracked.synced;
        for (const Change& change : tracked.since) {
            const int f = change.truncate ? fate(random) % 2 : fate(random);
            if (f == 0) {
                Apply(image, change);
            } else if (f == 2) {
                // Torn: some sectors of the write made it, the others hold what was there before.
                for (int64_t at = 0; at < static_cast<int64_t>(change.data.size()); at += kSector) {
                    if (random() % 2) continue;
                    const int64_t length = std::min<int64_t>(kSector, static_cast<int64_t>(change.data.size()) - at);
                    Apply(image, {change.offset + at, change.data.substr(static_cast<size_t>(at), static_cast<size_t>(length)), false, 0});
                }
            }
        }
        std::error_code ec;
        if (!fs::exists(path, ec)) continue;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << image;
        fs::remove(path + "-shm", ec);  // memory, not disk: gone with the power
    }
    files.clear();
    cutAt = 0;
    off = false;
}

}  // namespace TestSupport
