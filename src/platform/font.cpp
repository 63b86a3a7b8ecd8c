#include "platform/font.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/file_bytes.h"
#include "platform/log.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

// The function-local static is built on first use, so it is ready whatever order the program's
// static objects start in.
std::shared_ptr<Font>& DefaultFont() {
    static std::shared_ptr<Font> font;
    return font;
}

// The widest glyph bitmap drawn (pixels a side): a glyph at the atlas's size is a few dozen.
constexpr int kMaxBitmapSide = 2048;
// How deep composite glyphs may nest: real fonts nest one or two levels.
constexpr int kMaxComponentDepth = 8;

// Components looked at for one glyph, however they nest: a real glyph has a handful.
constexpr int kMaxComponents = 256;

// Whether a glyph's outline ends: stb_truetype follows a composite glyph's components without a limit,
// so a damaged font whose composite names itself (or a cycle of them) would never return.
bool ComponentsEnd(const stbtt_fontinfo* info, int glyph, int depth, int& budget) {
    if (info->cff.size != 0) return true;  // CFF outlines limit their own nesting
    if (depth > kMaxComponentDepth || --budget < 0) return false;
    const int at = stbtt__GetGlyfOffset(info, glyph);
    if (at < 0) return true;
    unsigned char* data = info->data;
    if (ttSHORT(data + at) >= 0) return true;  // a simple glyph
    unsigned char* component = data + at + 10;
    while (budget > 0) {
        const int flags = ttUSHORT(component);
        const int part = ttUSHORT(component + 2);
        if (part >= info->numGlyphs || !ComponentsEnd(info, part, depth + 1, budget)) return false;
        component += 4 + ((flags & 1) ? 4 : 2);  // the glyph, then its offsets as words or bytes
        if (flags & (1 << 3)) component += 2;          // one scale
        else if (flags & (1 << 6)) component += 4;     // x and y scales
        else if (flags & (1 << 7)) component += 8;     // a two by two matrix
        if (!(flags & (1 << 5))) return true;          // no more components
    }
    return false;
}

// A CFF table's structures, read to see that every dict stb_truetype walks lies inside the table. stb
// takes a CFF table to run on for 512 MB and walks a dict byte by byte over whatever length the font's
// offsets give it: a damaged font has it walk hundreds of megabytes of nothing (seconds, a hang to a
// player). The dicts it walks: the top dict, the private dict it names, and with CID fonts each font
// dict of the array it names and their private dicts.
class CffTable {
public:
    CffTable(const unsigned char* bytes, size_t size) : p_(bytes), n_(size) {}

    bool DictsInside() const {
        if (n_ < 4) return false;
        size_t at = p_[2];  // the header's size
        std::vector<Range> names, top;
        if (!Index(at, names, at) || !Index(at, top, at) || top.empty()) return false;
        std::vector<Range> fonts;
        if (!DictInside(top[0], true, &fonts)) return false;
        for (const Range& font : fonts)
            if (!DictInside(font, true, nullptr)) return false;
        return true;
    }

private:
    struct Range {
        size_t begin, end;
    };

    size_t Get(size_t at, int bytes) const {
        size_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | p_[at + static_cast<size_t>(i)];
        return value;
    }

    // An INDEX at `at`: its items, and where it ends, all inside the table.
    bool Index(size_t at, std::vector<Range>& items, size_t& end) const {
        if (at > n_ || n_ - at < 2) return false;
        const size_t count = Get(at, 2);
        if (count == 0) {
            end = at + 2;
            return true;
        }
        if (n_ - at < 3) return false;
        const int offSize = p_[at + 2];
        if (offSize < 1 || offSize > 4 || (count + 1) * static_cast<size_t>(offSize) > n_ - at - 3) return false;
        const size_t offsets = at + 3, data = offsets + (count + 1) * static_cast<size_t>(offSize) - 1;
        size_t previous = Get(offsets, offSize);
        for (size_t i = 1; i <= count; ++i) {
            const size_t next = Get(offsets + i * static_cast<size_t>(offSize), offSize);
            if (previous < 1 || next < previous || next > n_ - data) return false;
            items.push_back({data + previous, data + next});
            previous = next;
        }
        end = data + previous;
        return true;
    }

    // A dict's operands and operators: the private dict a top or font dict names (and the font dicts the
    // top dict names) must lie inside the table too. A private dict names no private dict of its own.
    bool DictInside(Range dict, bool namesPrivate, std::vector<Range>* fonts) const {
        std::vector<double> operands;
        size_t at = dict.begin;
        while (at < dict.end) {
            const unsigned b0 = p_[at];
            if (b0 >= 28 && b0 != 31 && b0 != 255) {
                if (!Operand(at, dict.end, operands)) return false;
                continue;
            }
            unsigned op = b0;
            ++at;
            if (op == 12) {
                if (at >= dict.end) return false;
                op = 0x100 | p_[at++];
            }
            if (op == 18 && namesPrivate) {  // Private: its size and offset
                if (operands.size() < 2) return false;
                const double size = operands[operands.size() - 2], offset = operands.back();
                if (size < 0 || offset < 0 || offset > static_cast<double>(n_) || size > static_cast<double>(n_) - offset) return false;
                if (!DictInside({static_cast<size_t>(offset), static_cast<size_t>(offset) + static_cast<size_t>(size)}, false, nullptr))
                    return false;
            } else if (op == 0x124 && fonts) {  // FDArray: an INDEX of font dicts
                if (operands.empty() || operands.back() < 0 || operands.back() > static_cast<double>(n_)) return false;
                size_t end = 0;
                if (!Index(static_cast<size_t>(operands.back()), *fonts, end)) return false;
            }
            operands.clear();
        }
        return true;
    }

    bool Operand(size_t& at, size_t end, std::vector<double>& operands) const {
        const unsigned b0 = p_[at];
        const auto need = [&](size_t bytes) { return end - at >= bytes; };
        if (b0 == 28) {
            if (!need(3)) return false;
            operands.push_back(static_cast<int16_t>(Get(at + 1, 2)));
            at += 3;
        } else if (b0 == 29) {
            if (!need(5)) return false;
            operands.push_back(static_cast<int32_t>(static_cast<uint32_t>(Get(at + 1, 4))));
            at += 5;
        } else if (b0 == 30) {  // a real, in nibbles up to an 0xf: not an offset or a size
            ++at;
            while (at < end && (p_[at] & 0x0f) != 0x0f && (p_[at] >> 4) != 0x0f) ++at;
            if (at >= end) return false;
            ++at;
            operands.push_back(-1);
        } else if (b0 <= 246) {
            operands.push_back(static_cast<double>(b0) - 139);
            ++at;
        } else {
            if (!need(2)) return false;
            const double w = (static_cast<double>(b0) - (b0 <= 250 ? 247 : 251)) * 256 + p_[at + 1] + 108;
            operands.push_back(b0 <= 250 ? w : -w);
            at += 2;
        }
        return true;
    }

    const unsigned char* p_;
    size_t n_;
};

// Whether the character maps stb_truetype may pick lie in the file (`cmap` at `at` of the `size` bytes).
// It keeps a map's place as a signed int and binary-searches a map of groups (formats 12 and 13) over
// the count the map gives, 12 bytes a group: a count past the file sends the search gigabytes away,
// past the zeros on either side of the bytes. The other maps it reads step at most 16-bit offsets on.
bool CharacterMapsInside(const unsigned char* bytes, size_t size, size_t at) {
    const auto u16 = [bytes](size_t i) { return static_cast<size_t>(bytes[i]) << 8 | bytes[i + 1]; };
    const auto u32 = [&u16](size_t i) { return u16(i) << 16 | u16(i + 2); };
    if (at + 4 > size) return false;
    const size_t maps = u16(at + 2);
    for (size_t i = 0; i < maps && at + 12 + 8 * i <= size; ++i) {
        const size_t record = at + 4 + 8 * i;
        const size_t platform = u16(record), encoding = u16(record + 2);
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;  // not read
        const size_t map = at + u32(record + 4);
        if (map + 2 > size) return false;
        const size_t format = u16(map);
        if ((format == 12 || format == 13) && (map + 16 > size || u32(map + 12) > (size - map - 16) / 12)) return false;
    }
    return true;
}

}  // namespace

// Defined here because deleting the font info needs its full type, which the header only
// forward-declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // A folder would open as a stream whose end lies far past anything a font could hold.
    if (struct stat info {}; ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("font " + path + " cannot be read: " + (::stat(path.c_str(), &info) == 0 ? "it is not a file" : "it does not exist"));
        return nullptr;
    }
    const auto bytes = FileBytes::Read(path);
    if (!bytes) {
        Log::Error("font " + path + " cannot be read");
        return nullptr;
    }
    return FromMemory(std::vector<unsigned char>(bytes->begin(), bytes->end()), faceIndex, path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, int faceIndex, const std::string& name) {
    // stb_truetype trusts the tables it reads: check at least that the header it starts from is there.
    if (data.size() < 12) {
        Log::Error("font " + name + " is not a font file");
        return nullptr;
    }
    auto bytes = std::make_unique<GuardedBytes>(data);
    if (!bytes->data()) {
        Log::Error("font " + name + " cannot be read: no address space to read it in safely");
        return nullptr;
    }
    const int faces = stbtt_GetNumberOfFonts(bytes->data());
    const int offset = faceIndex >= 0 && faceIndex < faces ? stbtt_GetFontOffsetForIndex(bytes->data(), faceIndex) : -1;
    if (offset < 0 || static_cast<size_t>(offset) + 12 > data.size()) {
        Log::Error("font " + name + " has no face " + std::to_string(faceIndex));
        return nullptr;
    }
    // stb_truetype keeps the tables' offsets as signed ints: one that lies outside the file would reach
    // anywhere in memory.
    const unsigned char* face = bytes->data() + offset;
    const size_t tables = static_cast<size_t>(face[4]) << 8 | face[5];
    auto u32 = [](const unsigned char* p) {
        return static_cast<size_t>(p[0]) << 24 | static_cast<size_t>(p[1]) << 16 | static_cast<size_t>(p[2]) << 8 | p[3];
    };
    bool inside = static_cast<size_t>(offset) + 12 + 16 * tables <= data.size();
    for (size_t i = 0; inside && i < tables; ++i) {
        const unsigned char* record = face + 12 + 16 * i;
        inside = u32(record + 8) <= data.size() && u32(record + 12) <= data.size() - u32(record + 8);
    }
    if (!inside) {
        Log::Error("font " + name + " face " + std::to_string(faceIndex) + " cannot be read: its tables lie outside the file");
        return nullptr;
    }
    for (size_t i = 0; i < tables; ++i) {
        const unsigned char* record = face + 12 + 16 * i;
        if (std::memcmp(record, "CFF ", 4) != 0) continue;
        const size_t at = u32(record + 8), length = u32(record + 12);
        if (!CffTable(bytes->data() + at, length).DictsInside()) {
            Log::Error("font " + name + " face " + std::to_string(faceIndex) + " cannot be read: a damaged CFF table");
            return nullptr;
        }
    }
    for (size_t i = 0; i < tables; ++i) {
        const unsigned char* record = face + 12 + 16 * i;
        if (std::memcmp(record, "cmap", 4) != 0) continue;
        if (!CharacterMapsInside(bytes->data(), data.size(), u32(record + 8))) {
            Log::Error("font " + name + " face " + std::to_string(faceIndex) + " cannot be read: a character map runs past the file");
            return nullptr;
        }
    }
    std::shared_ptr<Font> font(new Font());
    font->fontName = name;
    font->bytes = std::move(bytes);
    font->offset = offset;
    font->info = std::make_unique<stbtt_fontinfo>();
    // stb_truetype keeps pointers into the bytes and reads them with the font's own offsets.
    if (!stbtt_InitFont(font->info.get(), const_cast<unsigned char*>(font->bytes->data()), offset)) {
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

// The raw pointer does not keep the font alive: replacing or resetting the default may free it.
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
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
    } else {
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
    // A damaged character map may name a glyph the font does not have; the metrics tables are read
    // at the glyph's index without a check.
    if (g.index < 0 || g.index >= info->numGlyphs) g.index = 0;
    int budget = kMaxComponents;
    g.drawable = ComponentsEnd(info.get(), g.index, 0, budget);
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
    // A damaged font's scale (an em of no units, or of one) or box can ask for a bitmap of any size.
    if (!g.drawable || !(scale > 0.0f && scale < 1e3f)) return out;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info.get(), g.index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 - x0 > kMaxBitmapSide || y1 - y0 > kMaxBitmapSide) return out;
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
