// Opens a preference store file as an unprivileged user and plays a few commits on it, reporting what the
// game would see: a root process reads and writes every file whatever its mode, so the tests of stores
// the player may not read or write run here. Run as root, it first drops to uid and gid 65534 (nobody);
// run as anyone else, it runs as itself.
// Prints the store it got ("file", "held" or "memory"), then runs the steps in order and shuts the
// preferences down as the game does at exit, then prints one "error <text>" or "info <text>" line per
// line logged about the store.
// Usage: pref_store_open_child STORE [set KEY VALUE | chmod OCTAL PATH]...
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/held_pref_store.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/sqlite_pref_store.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s STORE [set KEY VALUE | chmod OCTAL PATH]...\n", argv[0]);
        return 2;
    }
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        std::perror("cannot drop to an unprivileged user");
        return 3;
    }
    if (geteuid() == 0) return 3;

    using namespace Platform;
    Log::SetEcho(false);
    auto store = SqlitePrefStore::Open(argv[1]);
    const char* kind = dynamic_cast<SqlitePrefStore*>(store.get()) ? "file"
                       : dynamic_cast<HeldPrefStore*>(store.get()) ? "held"
                                                                   : "memory";
    std::printf("%s\n", kind);
    PlayerPrefs::UseStore(std::move(store));
    for (int i = 2; i < argc; i += 3) {
        if (i + 2 >= argc) return 2;
        const std::string step = argv[i];
        if (step == "set") {
            PlayerPrefs::SetInt(argv[i + 1], std::atoi(argv[i + 2]));
            PlayerPrefs::Commit();
        } else if (step == "chmod") {
            if (::chmod(argv[i + 2], static_cast<mode_t>(std::strtol(argv[i + 1], nullptr, 8))) != 0) {
                std::perror("chmod");
                return 4;
            }
        } else {
            return 2;
        }
    }
    PlayerPrefs::Shutdown();
    for (const auto& line : Log::TakeCaptured()) {
        if (line.text.rfind("preference store", 0) != 0) continue;
        std::printf("%s %s\n", line.level == LogLevel::Error ? "error" : "info", line.text.c_str());
    }
    return 0;
}
