#pragma once
// A whole file read into memory with C stdio. The game's few file reads go through here rather than
// through <fstream>, whose streams bring the whole locale machinery into the browser build.
#include <optional>
#include <string>

namespace Platform::FileBytes {

// The file's bytes; nothing when it cannot be opened or read to its end, or is not a regular file.
std::optional<std::string> Read(const std::string& path);

}  // namespace Platform::FileBytes
