#pragma once
// The sounds the built scenes play: each must be an Ogg Vorbis file that is there, whole (its last Ogg
// page complete and marked as the end of the stream: a file cut short in a copy still decodes its
// first part and plays clipped) and decodable by the game's decoder.
#include <map>
#include <string>
#include <string_view>

namespace Tools {

class AssetFolder;

class SoundChecker {
public:
    // Sounds by resource path ("Audio/click"), each with the scene object that plays it.
    static void Check(AssetFolder& folder, const std::map<std::string, std::string>& sounds);
    // Why the bytes are not a whole Ogg stream ("" when they are).
    static std::string Truncation(std::string_view bytes);
};

}  // namespace Tools
