#pragma once
// Ogg Vorbis to PCM, the whole clip at once (the game's sound effects are a few kilobytes each).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Signed 16-bit samples, channels interleaved.
struct SoundClip {
    int channels = 0;
    int rate = 0;  // frames per second
    std::vector<int16_t> samples;
    std::string path;  // the resource path it was loaded from

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

class VorbisDecoder {
public:
    // nullopt with `error` set when the bytes are not a decodable Ogg Vorbis stream.
    static std::optional<SoundClip> Decode(std::string_view bytes, std::string& error);
};

}  // namespace Platform
