#include "tools/sound_checker.h"

#include <cstdint>

#include "platform/resources.h"
#include "platform/vorbis_decoder.h"
#include "tools/asset_folder.h"

namespace Tools {

std::string SoundChecker::Truncation(std::string_view bytes) {
    // An Ogg page: "OggS", version, header type (4: the stream's last page), granule position, serial,
    // sequence number, checksum, the segment count and table, then the segments.
    constexpr size_t kHeader = 27;
    size_t at = 0;
    bool ended = false;
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeader || bytes.substr(at, 4) != "OggS")
            return "it breaks off at byte " + std::to_string(at) + " of " + std::to_string(bytes.size()) + ", inside an Ogg page header";
        const auto type = static_cast<uint8_t>(bytes[at + 5]);
        const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
        if (bytes.size() - at < kHeader + segments) return "its last Ogg page header is cut short";
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += static_cast<uint8_t>(bytes[at + kHeader + s]);
        const size_t end = at + kHeader + segments + body;
        if (end > bytes.size())
            return "its last Ogg page needs " + std::to_string(end) + " bytes, the file has " + std::to_string(bytes.size());
        ended = (type & 0x04) != 0;
        at = end;
    }
    return ended ? "" : "its last Ogg page is not the end of the stream: the rest is missing";
}

void SoundChecker::Check(AssetFolder& folder, const std::map<std::string, std::string>& sounds) {
    for (const auto& [clip, user] : sounds) {
        const std::string file = clip + ".ogg";
        if (Platform::Resources::KindOf(clip) != Platform::AssetKind::Sound) {
            if (const auto why = folder.WhyUnreadable(clip))
                folder.Add(why->first, "", "cannot be read: " + why->second + " (" + user + " plays it)");
            else
                folder.Add(file, "", "is missing: " + user + " plays it");
            continue;
        }
        const std::string bytes = AssetFolder::ReadFile(folder.root() / file);
        if (const std::string cut = Truncation(bytes); !cut.empty()) {
            folder.Add(file, "", "is truncated: " + cut + " (" + user + " plays it)");
            continue;
        }
        std::string error;
        if (!Platform::VorbisDecoder::Decode(bytes, error))
            folder.Add(file, "", "cannot be decoded as Ogg Vorbis: " + error + " (" + user + " plays it)");
    }
}

}  // namespace Tools
