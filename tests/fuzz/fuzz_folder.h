#pragma once
// A folder of the fuzz process's own for the files a target writes and the game reads, removed when the
// process ends. It lies in memory (/dev/shm) where the machine has it: a target writes its files for
// every input, and a disk would make each of them a round of system calls on a real file system.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace FuzzSupport {

inline std::filesystem::path ScratchRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

class FuzzFolder {
public:
    FuzzFolder(const std::string& name, const std::string& inside = "")
        : path(ScratchRoot() / ("quizrun-fuzz-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path / inside);
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Removes what the last input left in the folder (a set-aside file, a log), keeping the folder.
    void Empty() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) std::filesystem::remove_all(entry.path(), ec);
    }

    const std::filesystem::path path;
};

inline void WriteFile(const std::filesystem::path& file, const void* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace FuzzSupport

namespace FuzzSupport {

// The content guide cut down for fuzzing: its prose and headings as they are, but only the first rows of
// each table. The checker reads the guide for every check; the whole guide would cost more than the
// content a target feeds it, while a few rules, forms, facts and door words of each kind reach the same
// code.
inline std::string ShortGuide(const std::string& guide, int rowsPerTable = 2) {
    std::ifstream in(guide, std::ios::binary);
    std::string out, line;
    int rows = 0;
    while (std::getline(in, line)) {
        const bool row = !line.empty() && line[0] == '|';
        if (!row) rows = 0;
        else if (rows++ >= rowsPerTable + 2) continue;  // the header and its rule, then the first rows
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace FuzzSupport
