// Opens a preference store file as an unprivileged user and reports what the game would see: a root
// process reads every file whatever its mode, so the test of an unreadable store runs its open here.
// Run as root, it first drops to uid and gid 65534 (nobody); run as anyone else, it opens as itself.
// Prints "file" or "memory" (the store it got), then one "error <text>" line per error logged.
// Usage: pref_store_open_child STORE
#include <grp.h>
#include <unistd.h>

#include <cstdio>

#include "platform/log.h"
#include "platform/sqlite_pref_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE\n", argv[0]);
        return 2;
    }
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        std::perror("cannot drop to an unprivileged user");
        return 3;
    }
    if (geteuid() == 0) return 3;

    Platform::Log::SetEcho(false);
    auto store = Platform::SqlitePrefStore::Open(argv[1]);
    std::printf("%s\n", dynamic_cast<Platform::SqlitePrefStore*>(store.get()) ? "file" : "memory");
    for (const auto& line : Platform::Log::TakeCaptured())
        if (line.level == Platform::LogLevel::Error) std::printf("error %s\n", line.text.c_str());
    return 0;
}
