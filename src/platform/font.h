#pragma once
// A TrueType/OpenType font (a .ttf, .otf or one face of a .ttc collection), read with stb_truetype.
// Text labels take their advances from the default font when one is loaded; without one they use a
// fixed metric (see text.h), so headless runs need no font file.
//
// Metrics are given in em (multiply by the font size), x to the right and y up from the pen position
// on the baseline.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/guarded_bytes.h"
#include "platform/rect.h"

struct stbtt_fontinfo;

namespace Platform {

// One glyph drawn as an 8-bit coverage bitmap, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;  // pixels from the pen to the bitmap's left column
    int yOffset = 0;  // pixels from the baseline down to the bitmap's top row (negative: above)
    std::vector<uint8_t> coverage;
};

class Font {
public:
    // The topic texts are Chinese and English: the Simplified Chinese face of Noto Sans CJK covers both.
    static constexpr const char* kNotoSansCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr int kSimplifiedChineseFace = 2;

    // nullptr with an error line when the file cannot be read or holds no such face.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> data, int faceIndex, const std::string& name);

    // The font that text labels use; nullptr for the fixed metric.
    static Font* Default();
    static void SetDefault(std::shared_ptr<Font> font);
    // Loads a file and makes it the default; false (the default unchanged) when it cannot be loaded.
    static bool LoadDefault(const std::string& path = kNotoSansCjkPath, int faceIndex = kSimplifiedChineseFace);
    // The game's font (Noto Sans CJK SC) as the default, unless one is set already; without it, one log
    // line names the missing font and labels keep the fixed metric. True when a font is in use.
    static bool UseInstalled(const std::string& path = kNotoSansCjkPath);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return fontName; }
    float ascent() const { return ascentEm; }
    float descent() const { return descentEm; }  // negative: below the baseline
    float lineGap() const { return lineGapEm; }
    float lineHeight() const { return ascentEm - descentEm + lineGapEm; }

    bool HasGlyph(char32_t codepoint) const;
    float Advance(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    // The glyph's ink box; empty (zero size at the pen) for blank glyphs such as the space.
    Rect GlyphBox(char32_t codepoint) const;
    GlyphBitmap Rasterize(char32_t codepoint, float pixelsPerEm) const;


    static void ResetForTests();

private:
    Font() = default;
    struct Glyph {
        int index = 0;
        float advance = 0.0f;
        Rect box;
        bool drawable = true;  // its outline can be drawn (a damaged font's composite may not end)
    };
    const Glyph& GlyphOf(char32_t codepoint) const;

    std::string fontName;
    // The file, for stb_truetype, which trusts every offset a font holds: past the bytes it reads zeros.
    std::unique_ptr<GuardedBytes> bytes;
    int offset = 0;
    std::unique_ptr<stbtt_fontinfo> info;
    float emScale = 0.0f;  // em per font unit
    float ascentEm = 0.0f, descentEm = 0.0f, lineGapEm = 0.0f;
    mutable std::unordered_map<char32_t, Glyph> glyphs;
};

}  // namespace Platform
