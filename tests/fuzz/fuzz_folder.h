#pragma once
// A folder of the fuzz process's own for the files a target writes and the game reads, removed when the
// process ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace FuzzSupport {

class FuzzFolder {
public:
    FuzzFolder(const std::string& name, const std::string& inside)
        : path(std::filesystem::temp_directory_path() / ("quizrun-fuzz-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path / inside);
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path path;
};

}  // namespace FuzzSupport
