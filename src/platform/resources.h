#pragma once
// Assets by extension-less path under the assets root ("Datas/LevelData", "Material/home/3"). The
// file's extension decides the kind: ".json" and ".txt" are text, ".mat" a material, ".png" a picture,
// ".ogg" a sound. A path names one asset; should several files share it, the first of .json, .txt, .mat,
// .png, .ogg wins and an error line says so.
//
// Paths are confined to the root: a path with a ".." segment, an absolute path, or one whose real path
// (links resolved) leads outside the root's real path is treated as missing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/material.h"
#include "platform/vorbis_decoder.h"

namespace Platform {

enum class AssetKind { Missing, Text, Material, Picture, Sound };

// A decoded picture: RGBA, 8 bits per channel, rows from the top.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    std::string path;             // the resource path it was loaded from
};

class Resources {
public:
    // The assets folder; defaults to the checkout's assets/ (the program sets it from --assets).
    static void SetRoot(std::string path);
    static std::string Root();

    static AssetKind KindOf(std::string_view path);

    // The whole text; nullopt when there is no text asset at the path or it cannot be read.
    static std::optional<std::string> LoadText(std::string_view path);
    // A fresh copy on every load, so a renderer may change its own instance.
    static std::optional<Material> LoadMaterial(std::string_view path);
    // nullopt when missing or not a decodable PNG, the latter with one error line per path (until
    // SetRoot): a broken picture that several readers ask for says so once.
    static std::optional<Texture> LoadTexture(std::string_view path);
    // Decoded once per path and shared afterwards (SetRoot starts over); nullptr when missing or not
    // decodable, the latter with one error line at the first load. A missing file is looked for again
    // at each load.
    static std::shared_ptr<const SoundClip> LoadSound(std::string_view path);

    static void ResetForTests();
};

}  // namespace Platform
