#pragma once
// An SQLite VFS for tests of what survives a power cut, in the way SQLite's own crash tests do it. It
// sits over the system's VFS as the default one while it lives, so any connection the code under test
// opens goes through it, and it passes every call on to the real files; besides, it remembers for each
// file what reached the disk at its last sync and the writes since then.
//
// At a chosen write or sync the power goes: that call and every later one fails, as on a machine that
// stopped. PowerBack() then leaves on disk what a real disk may hold after such a cut: each file as of
// its last sync, with each later write kept whole, lost, or torn (kept for some of its 512-byte sectors
// only), chosen at random; the shared-memory index is gone.
//
// It can also play a full disk: writes that would grow a file fail with SQLITE_FULL, and so does the
// shared-memory index, which a full disk cannot give room to.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace TestSupport {

class CrashVfs {
public:
    explicit CrashVfs(uint32_t seed);
    ~CrashVfs();
    CrashVfs(const CrashVfs&) = delete;
    CrashVfs& operator=(const CrashVfs&) = delete;

    // The power goes at the `n`th write, truncation or sync from now (1 = the next one); 0 never.
    void CutPowerAfter(int64_t n);
    bool PowerIsOff() const { return off; }
    // After every connection is closed: the files as a cut may leave them, and the power back on.
    void PowerBack();
    // Writes, truncations and syncs so far.
    int64_t Operations() const { return operations; }

    void SetDiskFull(bool full) { diskFull = full; }

    // One write since a file's last sync, or a truncation (`data` empty, `size` the new length).
    struct Change {
        int64_t offset = 0;
        std::string data;
        bool truncate = false;
        int64_t size = 0;
    };
    struct Tracked {
        std::string synced;  // the file's bytes as of its last sync
        std::vector<Change> since;
    };

    // The hooks of the VFS's files (public for its C callbacks).
    Tracked& Track(const std::string& path);
    void Forget(const std::string& path);
    bool Operate();  // counts one write or sync; false once the power is off
    bool DiskFull() const { return diskFull; }
    sqlite3_vfs* Real() const { return real; }

private:
    sqlite3_vfs* real;
    std::unique_ptr<sqlite3_vfs> vfs;
    std::mt19937 random;
    std::map<std::string, Tracked> files;
    int64_t operations = 0;
    int64_t cutAt = 0;
    bool off = false;
    bool diskFull = false;
};

}  // namespace TestSupport
