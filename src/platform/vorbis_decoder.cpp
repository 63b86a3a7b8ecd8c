/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved 16-bit samples through
 * stb_vorbis, and reports refused input through an empty result and a message in error.
 */
#include "platform/vorbis_decoder.h"

#include <cstdlib>
#include <limits>

// The one file that holds stb_vorbis's implementation.
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace Platform {

std::optional<SoundClip> VorbisDecoder::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return std::nullopt;
    }
    // stb_vorbis takes the length as an int, so a larger size would be changed by the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too large to decode";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || output == nullptr) {
        std::free(output);
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2 || rate <= 0) {
        std::free(output);
        error = "unsupported layout (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
        return std::nullopt;
    }
    SoundClip clip;
    clip.channels = channels;
    clip.rate = rate;
    // frames counts samples per channel: 1000 stereo frames are 2000 values. The copy lets the
    // decoder's malloc'd buffer be freed right after.
    clip.samples.assign(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(output);
    return clip;
}

}  // namespace Platform
