#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

using Platform::FileBytes::Read;

TEST(FileBytes, ReadsAWholeFileByteForByte) {
    TempDir dir;
    // NULs, a CR LF that must stay two bytes, and more than one read's worth.
    std::string bytes("a\0b\r\n", 5);
    for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i * 7);
    WriteFile(dir / "blob.bin", bytes);
    WriteFile(dir / "empty.txt", "");
    EXPECT_EQ(Read((dir / "blob.bin").string()), bytes);
    EXPECT_EQ(Read((dir / "empty.txt").string()), std::string());
}

TEST(FileBytes, WhatIsNotARegularFileReadsAsNothing) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    for (const std::string& path : {(dir / "folder").string(), (dir / "missing.txt").string(), std::string()})
        EXPECT_FALSE(Read(path).has_value()) << path;
}
