#include "platform/font.h"

#include <filesystem>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/log.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

std::shared_ptr<Font>& DefaultFont() {
    static std::shared_ptr<Font> font;
    return font;
}

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // A folder opens as a stream whose end lies far past anything a font could hold.
    if (std::error_code ec; !std::filesystem::is_regular_file(path, ec)) {
        Log::Error("font " + path + " cannot be read: " + (std::filesystem::exists(path, ec) ? "it is not a file" : "it does not exist"));
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<unsigned char> data(size > 0 ? static_cast<size_t>(size) : 0);
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(data.data()), size)) {
        Log::Error("font " + path + " cannot be read");
        return nullptr;
    }
    return FromMemory(std::move(data), faceIndex, path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, int faceIndex, const std::string& name) {
    // stb_truetype trusts the tables it reads: check at least that the header it starts from is there.
    if (data.size() < 12) {
        Log::Error("font " + name + " is not a font file");
        return nullptr;
    }
    const int faces = stbtt_GetNumberOfFonts(data.data());
    const int offset = faceIndex >= 0 && faceIndex < faces ? stbtt_GetFontOffsetForIndex(data.data(), faceIndex) : -1;
    if (offset < 0 || static_cast<size_t>(offset) + 12 > data.size()) {
        Log::Error("font " + name + " has no face " + std::to_string(faceIndex));
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->fontName = name;
    font->bytes = std::move(data);
    font->offset = offset;
    font->info = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(font->info.get(), font->bytes.data(), offset)) {
        Log::Error("font " + name + " face " + std::to_string(faceIndex) + " cannot be read");
        return nullptr;
    }
    font->emScale = stbtt_ScaleForMappingEmToPixels(font->info.get(), 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font->info.get(), &ascent, &descent, &gap);
    font->ascentEm = static_cast<float>(ascent) * font->emScale;
    font->descentEm = static_cast<float>(descent) * font->emScale;
    font->lineGapEm = static_cast<float>(gap) * font->emScale;
    return font;
}

Font* Font::Default() { return DefaultFont().get(); }

void Font::SetDefault(std::shared_ptr<Font> font) { DefaultFont() = std::move(font); }

bool Font::LoadDefault(const std::string& path, int faceIndex) {
    auto font = Load(path, faceIndex);
    if (!font) return false;
    SetDefault(std::move(font));
    return true;
}

bool Font::UseInstalled(const std::string& path) {
    if (Default() != nullptr) return true;
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
        Log::Error("font " + path + " is not installed: text is laid out with the fixed metric");
        return false;
    }
    return LoadDefault(path);  // a file that cannot be used says so in its own one line
}

void Font::ResetForTests() { DefaultFont().reset(); }

const Font::Glyph& Font::GlyphOf(char32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    g.index = stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info.get(), g.index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * emScale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!stbtt_IsGlyphEmpty(info.get(), g.index) && stbtt_GetGlyphBox(info.get(), g.index, &x0, &y0, &x1, &y1))
        g.box = Rect::MinMax(static_cast<float>(x0) * emScale, static_cast<float>(y0) * emScale,
                             static_cast<float>(x1) * emScale, static_cast<float>(y1) * emScale);
    return glyphs.emplace(codepoint, g).first->second;
}

bool Font::HasGlyph(char32_t codepoint) const { return GlyphOf(codepoint).index != 0; }

float Font::Advance(char32_t codepoint) const { return GlyphOf(codepoint).advance; }

float Font::Kerning(char32_t left, char32_t right) const {
    const int a = GlyphOf(left).index, b = GlyphOf(right).index;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info.get(), a, b)) * emScale;
}

Rect Font::GlyphBox(char32_t codepoint) const { return GlyphOf(codepoint).box; }

GlyphBitmap Font::Rasterize(char32_t codepoint, float pixelsPerEm) const {
    GlyphBitmap out;
    const Glyph& g = GlyphOf(codepoint);
    const float scale = stbtt_ScaleForMappingEmToPixels(info.get(), pixelsPerEm);
    unsigned char* bitmap =
        stbtt_GetGlyphBitmap(info.get(), scale, scale, g.index, &out.width, &out.height, &out.xOffset, &out.yOffset);
    if (bitmap) {
        out.coverage.assign(bitmap, bitmap + static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        stbtt_FreeBitmap(bitmap, nullptr);
    } else {
        out.width = out.height = 0;
    }
    return out;
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Font", Platform::ProcessState::Order::Platform, &Platform::Font::ResetForTests};
}  // namespace
