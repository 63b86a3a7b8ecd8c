#include "platform/guarded_bytes.h"

#include <cstring>

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

namespace Platform {
namespace {

// Before the bytes: what signed 16-bit offsets and their small multiples can reach below a table.
constexpr size_t kBefore = size_t{16} << 20;
// After them: two 32-bit offsets added to a table's start, and some.
constexpr size_t kAfter = size_t{64} << 30;

}  // namespace

GuardedBytes::GuardedBytes(const std::vector<unsigned char>& bytes) : length(bytes.size()) {
#ifdef __EMSCRIPTEN__
    // The browser's font is the build's own subset; a small zero tail keeps short reads in bounds.
    copy.resize(bytes.size() + 4096, 0);
    if (!bytes.empty()) std::memcpy(copy.data(), bytes.data(), bytes.size());
    start = copy.data();
#else
    const size_t page = 4096;
    const size_t body = (bytes.size() + page - 1) / page * page;
    mapped = kBefore + body + kAfter;
    void* region = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) {
        mapped = 0;
        length = 0;
        return;
    }
    mapping = region;
    unsigned char* at = static_cast<unsigned char*>(region) + kBefore;
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    ::mprotect(region, mapped, PROT_READ);  // nothing writes it again
    start = at;
#endif
}

GuardedBytes::~GuardedBytes() {
#ifndef __EMSCRIPTEN__
    if (mapping) ::munmap(mapping, mapped);
#endif
}

}  // namespace Platform
