#include "platform/file_bytes.h"

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace Platform::FileBytes {

std::optional<std::string> Read(const std::string& path) {
    // A folder opens for reading on some systems and then reads as an error or as nothing.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, n);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace Platform::FileBytes
