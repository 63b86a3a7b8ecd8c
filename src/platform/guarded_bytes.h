#pragma once
// A read-only copy of some bytes with a wide region on either side that reads as zeros. A parser that
// trusts offsets read from the bytes (stb_truetype does: its tables point anywhere 32 bits reach) can
// then only ever read zeros past them, never another object's memory or an unmapped page. The regions
// are address space only: they cost no memory until read, and then each page read is the system's one
// page of zeros.
#include <cstddef>
#include <vector>

namespace Platform {

class GuardedBytes {
public:
    // Empty (data() null) when the address space cannot be had; the caller must not parse then.
    explicit GuardedBytes(const std::vector<unsigned char>& bytes);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const unsigned char* data() const { return start; }
    size_t size() const { return length; }

private:
    void* mapping = nullptr;
    size_t mapped = 0;
    std::vector<unsigned char> copy;  // where there is no memory mapping (the browser): the bytes, padded
    const unsigned char* start = nullptr;
    size_t length = 0;
};

}  // namespace Platform
