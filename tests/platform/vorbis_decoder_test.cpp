#include "platform/vorbis_decoder.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

using Platform::VorbisDecoder;

std::string ReadClip(const std::string& name) {
    std::ifstream in(std::string(QUIZRUN_SOURCE_ASSETS) + "/Audio/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The comment header's count of comments, which follows the vendor string.
size_t CommentCountAt(const std::string& clip) {
    const size_t header = clip.find("\x03vorbis");
    const auto byte = [&clip](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(clip[at])); };
    const size_t vendor = byte(header + 7) | byte(header + 8) << 8 | byte(header + 9) << 16 | byte(header + 10) << 24;
    return header + 11 + vendor;
}

TEST(VorbisDecoder, DecodesAClipOfTheGame) {
    std::string error;
    const auto clip = VorbisDecoder::Decode(ReadClip("click.ogg"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GE(clip->channels, 1);
    EXPECT_GT(clip->frames(), 100u);
}

// A damaged comment header claims more comments than its packet could hold: the decoder would try to
// allocate them all and, when that fails, walk the list it never got.
TEST(VorbisDecoder, ACommentCountPastThePacketIsRefused) {
    for (const uint32_t count : {0x20000000u, 0xFFFFFFFFu, 0x00010000u}) {
        std::string clip = ReadClip("click.ogg");
        const size_t at = CommentCountAt(clip);
        for (int i = 0; i < 4; ++i) clip[at + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        std::string error;
        EXPECT_FALSE(VorbisDecoder::Decode(clip, error)) << count;
        EXPECT_FALSE(error.empty()) << count;
    }
}

// The setup header's first codebook made a book of the first lookup kind with `entries` entries in
// `dimensions` dimensions (dense and unordered, every code length 1; the least value, step and values
// zero). Its bits follow its sync, least significant first.
std::string WithFirstCodebook(std::string clip, uint32_t entries, uint32_t dimensions) {
    size_t bit = (clip.find("\x05vorbis") + 11) * 8;  // past the count of books and the book's sync
    const auto put = [&clip, &bit](uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++bit) {
            const char mask = static_cast<char>(1 << (bit % 8));
            const bool set = i < 32 && ((value >> i) & 1u);  // a field wider than the value is zero above it
            clip[bit / 8] = static_cast<char>(set ? clip[bit / 8] | mask : clip[bit / 8] & ~mask);
        }
    };
    put(dimensions, 16);
    put(entries, 24);
    put(0, 2);  // not ordered, not sparse
    for (uint32_t entry = 0; entry < entries; ++entry) put(0, 5);
    put(1, 4);  // the lookup kind
    put(0, 32 + 32 + 4 + 1 + 64);
    return clip;
}

// The decoder finds a lookup book's values per dimension v by floating point and converts (v + 1) to the
// power of its dimensions to an int: a book of a few entries in dozens of dimensions overflows it.
TEST(VorbisDecoder, ACodebookTooWideForTheDecodersArithmeticIsRefused) {
    struct Case {
        uint32_t entries, dimensions;
    };
    for (const Case c : {Case{1, 40}, Case{2, 31}, Case{1, 65535}, Case{4, 32}}) {
        std::string error;
        EXPECT_FALSE(VorbisDecoder::Decode(WithFirstCodebook(ReadClip("click.ogg"), c.entries, c.dimensions), error))
            << c.entries << " in " << c.dimensions;
        EXPECT_NE(error.find("codebook"), std::string::npos) << c.entries << " in " << c.dimensions << ": " << error;
    }
}

// A 700-byte stream (found by the loader fuzz target) whose ordered first book names ten million entries
// in a few bits: the decoder built and sorted a table over all of them (seconds and hundreds of megabytes
// under the sanitizers). Refused before the decoder sees it.
TEST(VorbisDecoder, BooksOfMillionsOfEntriesAreRefused) {
    std::ifstream in(std::string(QUIZRUN_SOURCE_ASSETS) + "/../tests/fuzz/corpus/resource_loader/sound_ten_million_entries", std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    bytes.erase(0, 1);  // the fuzz target's choice of loader
    std::string error;
    EXPECT_FALSE(VorbisDecoder::Decode(bytes, error));
    EXPECT_NE(error.find("codebook"), std::string::npos) << error;
    // The game's longest clip, its music, sets up as before.
    EXPECT_TRUE(VorbisDecoder::Decode(ReadClip("Music/level.ogg"), error)) << error;
}

}  // namespace
