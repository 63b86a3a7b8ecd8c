#include "platform/vorbis_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <stdlib.h>
#include <string.h>

#include <unordered_set>

// Every block stb_vorbis takes during one decode: on some damaged streams it returns without freeing
// what it took (a sparse codebook's lengths), so the decode frees whatever is left when it ends. Blocks
// come zeroed: when a later allocation fails, it frees a list of which it filled only the first entries.
namespace {
thread_local std::unordered_set<void*>* vorbisBlocks = nullptr;

// A clip's decoder needs a few hundred kilobytes to set up; a damaged header can ask for gigabytes,
// which are refused (the decoder then gives up on the stream). The decoded samples grow by doubling.
constexpr size_t kMaxSetUpBlock = size_t{64} << 20;
constexpr size_t kMaxSamplesBlock = size_t{512} << 20;

void* VorbisMalloc(size_t size) {
    if (size > kMaxSetUpBlock) return nullptr;
    void* block = ::calloc(1, size);
    if (block && vorbisBlocks) vorbisBlocks->insert(block);
    return block;
}
void VorbisFree(void* block) {
    if (block && vorbisBlocks) vorbisBlocks->erase(block);
    ::free(block);
}
void* VorbisRealloc(void* block, size_t size) {
    if (size > kMaxSamplesBlock) return nullptr;
    void* moved = ::realloc(block, size);
    if (moved && vorbisBlocks) {
        if (block) vorbisBlocks->erase(block);
        vorbisBlocks->insert(moved);
    }
    return moved;
}
}  // namespace

// The one file that holds stb_vorbis's implementation, on the allocation above.
#define STB_VORBIS_NO_STDIO
#define malloc(size) VorbisMalloc(size)
#define free(block) VorbisFree(block)
#define realloc(block, size) VorbisRealloc(block, size)
#include <stb_vorbis.h>
#undef malloc
#undef free
#undef realloc

namespace Platform {
namespace {

uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The stream's first packets, put together from its Ogg pages (each page: "OggS", a 27-byte header, a
// table of segment lengths, the segments; a segment shorter than 255 bytes ends a packet).
std::vector<std::string> FirstPackets(std::string_view bytes, size_t wanted) {
    std::vector<std::string> packets(1);
    size_t at = 0;
    while (packets.size() <= wanted && at + 27 <= bytes.size() && bytes.substr(at, 4) == "OggS") {
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        size_t data = at + 27 + segments;
        if (data > bytes.size()) break;
        for (size_t i = 0; i < segments && packets.size() <= wanted; ++i) {
            const size_t length = static_cast<unsigned char>(bytes[at + 27 + i]);
            if (data + length > bytes.size()) {  // cut short by the end of the file: what is there
                packets.back().append(bytes.substr(data));
                return packets;
            }
            packets.back().append(bytes.substr(data, length));
            data += length;
            if (length < 255) packets.emplace_back();
        }
        at = data;
    }
    return packets;
}

// Whether the comment header's counts fit in its packet. stb_vorbis allocates what a damaged header
// claims (billions of comments) and, when that fails, walks the list it could not allocate.
bool CommentsFit(std::string_view bytes) {
    const std::vector<std::string> packets = FirstPackets(bytes, 2);
    if (packets.size() < 2) return true;  // no second packet: the decoder refuses the stream by itself
    const std::string& comments = packets[1];
    if (comments.size() < 7 || comments.compare(0, 7, "\x03vorbis") != 0) return true;
    size_t at = 7;
    if (at + 4 > comments.size()) return false;
    const uint64_t vendor = Le32(comments, at);
    at += 4;
    if (vendor > comments.size() - at) return false;
    at += static_cast<size_t>(vendor);
    if (at + 4 > comments.size()) return false;
    const uint64_t count = Le32(comments, at);
    at += 4;
    if (count > (comments.size() - at) / 4) return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t length = Le32(comments, at);
        at += 4;
        if (length > comments.size() - at) return false;
        at += static_cast<size_t>(length);
        if (i + 1 < count && at + 4 > comments.size()) return false;
    }
    return true;
}

// The setup header's bits, read as the decoder reads them: least significant bit first. Past the end of
// the packet it answers nothing more (the decoder refuses such a packet by itself).
class PacketBits {
public:
    explicit PacketBits(const std::string& packet, size_t from) : packet_(packet), bit_(from * 8) {}
    bool ended() const { return bit_ > packet_.size() * 8; }
    uint32_t Take(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++bit_) {
            if (bit_ >= packet_.size() * 8) { bit_ = packet_.size() * 8 + 1; return 0; }
            const unsigned byte = static_cast<unsigned char>(packet_[bit_ / 8]);
            value |= static_cast<uint32_t>((byte >> (bit_ % 8)) & 1u) << i;
        }
        return value;
    }
    void Skip(uint64_t count) {
        const size_t end = packet_.size() * 8;
        bit_ = bit_ > end || count > end - bit_ ? end + 1 : bit_ + static_cast<size_t>(count);
    }

private:
    const std::string& packet_;
    size_t bit_;
};

// base to the power of exponent, or 2^32 when it would pass that.
uint64_t Power(uint64_t base, uint32_t exponent) {
    constexpr uint64_t kPast = uint64_t{1} << 32;
    uint64_t result = 1;
    for (uint32_t i = 0; i < exponent && result < kPast; ++i) result = std::min(result * std::min(base, kPast), kPast);
    return base == 0 && exponent > 0 ? 0 : result;
}

int BitsFor(uint32_t n) {  // the bits needed to write n
    int bits = 0;
    while (n) { ++bits; n >>= 1; }
    return bits;
}

// Whether every codebook of the setup header lies within what the decoder's arithmetic holds. A codebook
// of the first lookup kind has as many values v per dimension as v to the power of its dimensions fits
// its entries; the decoder finds v by floating point and converts (v + 1) to that power to an int, which
// overflows for a book of a few entries in dozens of dimensions. No encoder writes such a book (the
// game's have a handful of dimensions): such a book is refused.
// The decoder also builds and sorts a table over every entry of every book, and an ordered book names
// millions of entries in a few bits: a 700-byte stream of ten million entries took seconds and hundreds
// of megabytes to set up. Real streams' books hold a few thousand entries between them (the game's
// 4,289, the largest seen 11,693): books of more than kMaxCodebookEntries entries in all are refused.
constexpr uint64_t kMaxCodebookEntries = uint64_t{1} << 17;

bool CodebooksFit(std::string_view bytes) {
    const std::vector<std::string> packets = FirstPackets(bytes, 3);
    if (packets.size() < 3) return true;
    const std::string& setup = packets[2];
    if (setup.size() < 7 || setup.compare(0, 7, "\x05vorbis") != 0) return true;
    PacketBits bits(setup, 7);
    const uint32_t books = bits.Take(8) + 1;
    uint64_t allEntries = 0;
    for (uint32_t book = 0; book < books && !bits.ended(); ++book) {
        if (bits.Take(24) != 0x564342) return true;  // not a codebook: refused by the decoder
        const uint32_t dimensions = bits.Take(16);
        const uint32_t entries = bits.Take(24);
        if ((allEntries += entries) > kMaxCodebookEntries) return false;
        const bool ordered = bits.Take(1) != 0;
        if (ordered) {
            uint32_t entry = 0, length = bits.Take(5) + 1;
            while (entry < entries && !bits.ended()) {
                if (length >= 32) return true;
                entry += bits.Take(BitsFor(entries - entry));
                ++length;
            }
        } else {
            const bool sparse = bits.Take(1) != 0;
            for (uint32_t entry = 0; entry < entries && !bits.ended(); ++entry)
                if (!sparse || bits.Take(1)) bits.Take(5);
        }
        if (bits.ended()) return true;
        const uint32_t lookup = bits.Take(4);
        if (lookup > 2) return true;
        if (lookup == 0) continue;
        bits.Skip(64);  // the least value and the step between values
        const uint32_t valueBits = bits.Take(4) + 1;
        bits.Take(1);
        uint64_t values = 0;
        if (lookup == 1) {
            if (dimensions == 0) return true;  // refused by the decoder
            // v exactly, then the decoder's estimate of it, which may be one more, must have its next
            // power within an int.
            uint64_t perDimension = static_cast<uint64_t>(std::exp(std::log(static_cast<double>(entries)) / dimensions));
            while (perDimension > 0 && Power(perDimension, dimensions) > entries) --perDimension;
            while (Power(perDimension + 1, dimensions) <= entries) ++perDimension;
            if (Power(perDimension + 2, dimensions) > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            values = perDimension;
        } else {
            values = static_cast<uint64_t>(entries) * dimensions;
        }
        bits.Skip(values * valueBits);
    }
    return true;
}

}  // namespace

std::optional<SoundClip> VorbisDecoder::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too large to decode";
        return std::nullopt;
    }
    if (!CommentsFit(bytes)) {
        error = "a damaged comment header";
        return std::nullopt;
    }
    if (!CodebooksFit(bytes)) {
        error = "a codebook too wide or too large to decode";
        return std::nullopt;
    }
    std::unordered_set<void*> blocks;
    struct Freeing {
        std::unordered_set<void*>& blocks;
        explicit Freeing(std::unordered_set<void*>& b) : blocks(b) { vorbisBlocks = &blocks; }
        ~Freeing() {
            vorbisBlocks = nullptr;
            for (void* block : blocks) ::free(block);
        }
    } freeing(blocks);
    int channels = 0, rate = 0;
    short* output = nullptr;  // one of the blocks: freed with them
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || output == nullptr) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2 || rate <= 0) {
        error = "unsupported layout (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
        return std::nullopt;
    }
    SoundClip clip;
    clip.channels = channels;
    clip.rate = rate;
    clip.samples.assign(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return clip;
}

}  // namespace Platform
