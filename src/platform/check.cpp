#include "platform/check.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

namespace Platform {

void Check::Failed(const std::string& where, const std::string& what) {
    const std::string line = where + ": " + what;
    Log::Error(line);
    if constexpr (stops) {
        // Said on the terminal whatever the log's echo, since nothing runs after it.
        std::fprintf(stderr, "stopped at a failed engine check: %s\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace Platform
