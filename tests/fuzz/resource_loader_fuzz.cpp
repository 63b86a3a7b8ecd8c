// The assets a content author or a damaged disk hands the game, through the loaders that read them: the
// input's first byte picks a room material (".mat"), a picture (".png"), a sound (".ogg") or a font, the
// rest is the file. A loader gives the asset or nothing with an error line; what it gives is whole (a
// picture's pixels fill its size, a sound's samples are in range, a font answers for its glyphs).
// Persistent: one assets folder in memory for the whole run; each input writes its one file there.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "fuzz_folder.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "resource loader: %s\n", what.c_str());
    std::abort();
}

const FuzzSupport::FuzzFolder& Assets() {
    static const FuzzSupport::FuzzFolder folder("assets", "Material/home");
    static const bool made = [] {
        std::filesystem::create_directories(folder.path / "Texture");
        std::filesystem::create_directories(folder.path / "Audio");
        return true;
    }();
    (void)made;
    return folder;
}

void Material(const uint8_t* data, size_t size) {
    FuzzSupport::WriteFile(Assets().path / "Material/home/0.mat", data, size);
    if (auto material = Platform::Resources::LoadMaterial("Material/home/0")) {
        material->Look("floor");
        material->GetColor("_Color");
        material->GetColor("_EmissionColor");
        if (!std::isfinite(material->tiling)) Broken("a tiling that is not a number");
    }
}

void Picture(const uint8_t* data, size_t size) {
    FuzzSupport::WriteFile(Assets().path / "Texture/0.png", data, size);
    if (auto texture = Platform::Resources::LoadTexture("Texture/0")) {
        if (texture->width <= 0 || texture->height <= 0 ||
            texture->pixels.size() != static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
            Broken("a picture whose pixels do not fill its size");
    }
}

void Sound(const uint8_t* data, size_t size) {
    FuzzSupport::WriteFile(Assets().path / "Audio/0.ogg", data, size);
    Platform::Resources::LoadSound("Audio/0");
}

void Font(const uint8_t* data, size_t size) {
    auto font = Platform::Font::FromMemory(std::vector<unsigned char>(data, data + size), 0, "fuzz");
    if (!font) return;
    for (char32_t c : {U'A', U'g', U'题', U' '}) {
        if (!font->HasGlyph(c)) continue;
        font->Advance(c);
        font->Kerning(U'A', c);
        font->Rasterize(c, 24.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetEcho(false);
    if (size == 0) return 0;
    // A fresh root each time: the loaders keep what they decoded (and their error lines) per root.
    Platform::Resources::SetRoot(Assets().path.string());
    switch (data[0] % 4) {
        case 0: Material(data + 1, size - 1); break;
        case 1: Picture(data + 1, size - 1); break;
        case 2: Sound(data + 1, size - 1); break;
        default: Font(data + 1, size - 1); break;
    }
    // And again at the end, so that the sound it decoded goes with the input: an input that ends holding
    // more blocks than it freed has libFuzzer run it again and search the heap for leaks (a tenth of
    // the time), and after a thousand such inputs stop looking for leaks at all.
    Platform::Resources::SetRoot(Assets().path.string());
    Platform::Log::ResetForTests();
    return 0;
}
