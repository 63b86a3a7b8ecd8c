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

}  // namespace
