#include "platform/text.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/font.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/utf16.h"

namespace Platform {
namespace {

constexpr float kFixedAscent = Text::kFixedAscent;
constexpr float kFixedDescent = Text::kFixedDescent;
constexpr float kFixedLineHeight = Text::kFixedLineHeight;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0xA0 || cp == 0x3000; }

// Chinese, Japanese and Korean scripts, their punctuation and the full-width forms: text that may break
// between any two characters.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}
// Marks that close a phrase: never the first character of a line.
bool IsClosing(char32_t cp) {
    switch (cp) {
        case U'，': case U'。': case U'、': case U'；': case U'：': case U'！': case U'？': case U'）': case U'」':
        case U'』': case U'】': case U'》': case U'〉': case U'”': case U'’': case U'…': case U'·': case U'．':
        case U'～': case U'〕': case U'］': case U'｝':
        case U',': case U'.': case U';': case U':': case U'!': case U'?': case U')': case U']': case U'}':
        case U'%': case U'"': case U'\'':
            return true;
        default:
            return false;
    }
}
// Marks that open a phrase: never the last character of a line.
bool IsOpening(char32_t cp) {
    switch (cp) {
        case U'（': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'“': case U'‘': case U'〔':
        case U'［': case U'｛': case U'(': case U'[': case U'{':
            return true;
        default:
            return false;
    }
}

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Where one code unit's quad goes, relative to its line's start and baseline.
struct Placed {
    float pen = 0.0f;
    Rect box;  // relative to (pen, baseline)
    int line = 0;
};

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == utf8) return;
    utf8.assign(text);
    utf16 = ToUtf16(text);
    SetVerticesDirty();
}

void Text::SetText(std::u16string_view text) {
    if (text == utf16) return;
    utf16.assign(text);
    utf8 = ToUtf8(text);
    SetVerticesDirty();
}

void Text::SetFontSize(int fontSize) {
    fontSize = std::max(fontSize, 0);
    if (fontSize == size) return;
    size = fontSize;
    SetVerticesDirty();
}

void Text::SetColor(Color color) {
    if (color == tint) return;
    tint = color;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == anchor) return;
    anchor = alignment;
    SetVerticesDirty();
}

void Text::SetVerticesDirty() {
    dirty = true;
    // An inactive label (or one still being built into a scene) rebuilds when it is read or enabled,
    // once the modifiers beside it are awake too.
    if (isEnabledInEngine() && !rebuilding) Rebuild();
}

const std::vector<UIVertex>& Text::vertices() {
    if (Stale()) Rebuild();
    return stream;
}

float Text::preferredWidth() {
    if (Stale()) Rebuild();
    return width;
}

float Text::preferredHeight() {
    if (Stale()) Rebuild();
    return height;
}

std::vector<std::string> Text::lines() {
    if (Stale()) Rebuild();
    std::vector<std::string> out;
    for (const auto& [from, to] : lineUnits) {
        std::u16string line = utf16.substr(from, to - from);
        if (!line.empty() && line.back() == u'\n') line.pop_back();
        out.push_back(ToUtf8(line));
    }
    return out;
}

void Text::OnEnable() { dirty = true; }

void Text::Update() {
    // Builds a label that was changed while inactive; layout changes are caught when it is read.
    if (dirty) Rebuild();
}

bool Text::Stale() const {
    if (dirty || builtFont != Font::Default()) return true;
    const RectTransform* rt = RectTransform::Of(transform());
    return (rt ? rt->rect() : Rect()) != builtRect;
}

void Text::Rebuild() {
    if (rebuilding) return;
    rebuilding = true;
    dirty = false;
    const Font* font = Font::Default();
    builtFont = font;
    const RectTransform* rt = RectTransform::Of(transform());
    builtRect = rt ? rt->rect() : Rect();

    const float fs = static_cast<float>(size);
    const float ascent = (font ? font->ascent() : kFixedAscent) * fs;
    const float descent = (font ? font->descent() : kFixedDescent) * fs;
    const float lineHeight = (font ? font->lineHeight() : kFixedLineHeight) * fs * spacing;
    const Rect blank(0.0f, descent, 0.0f, ascent - descent);

    // Pass 1: advance along each line that the line feeds make; `pens[i]` is where unit i starts.
    const size_t n = utf16.size();
    std::vector<Placed> placed(n);
    std::vector<char32_t> points(n, 0);  // each unit's character (0 for a pair's second unit)
    std::vector<float> pens(n + 1, 0.0f);
    std::vector<size_t> hardEnds;  // the line feeds' indices, then n
    float pen = 0.0f;
    char32_t previous = 0;
    const auto glyph = [&](char32_t cp, float& advance) {
        if (font) {
            if (previous) pen += font->Kerning(previous, cp) * fs;
            advance = font->Advance(cp) * fs;
            const Rect box = font->GlyphBox(cp);
            if (box.width <= 0.0f || box.height <= 0.0f) return blank;
            return Rect(box.x * fs, box.y * fs, box.width * fs, box.height * fs);
        }
        advance = Text::FixedAdvance(cp) * fs;
        if (IsBlank(cp)) return blank;
        return Rect(0.0f, descent, advance, ascent - descent);
    };
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = utf16[i];
        if (u == u'\n') {
            pens[i] = pen;
            placed[i] = {0.0f, blank, 0};
            points[i] = U'\n';
            hardEnds.push_back(i);
            pen = 0.0f;
            previous = 0;
            pens[i + 1] = pen;
            continue;
        }
        if (u < 0x20) {  // other control characters take no room
            pens[i] = pen;
            placed[i] = {0.0f, blank, 0};
            points[i] = u;
            pens[i + 1] = pen;
            continue;
        }
        char32_t cp = u;
        const bool pair = IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(utf16[i + 1]);
        if (pair) {
            cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            cp = 0xFFFD;
        }
        float advance = 0.0f;
        const Rect box = glyph(cp, advance);
        pens[i] = pen;
        placed[i] = {0.0f, box, 0};
        points[i] = cp;
        pen += advance;
        previous = cp;
        pens[i + 1] = pen;
        if (pair) {
            ++i;
            pens[i] = pen;
            placed[i] = {0.0f, blank, 0};
            pens[i + 1] = pen;
        }
    }
    hardEnds.push_back(n);

    // Pass 2: wrap each of those lines at the rectangle's width.
    bool wrap = builtRect.width > 0.0f;
    if (wrap && gameObject())
        for (const auto& c : gameObject()->Components())
            if (auto* modifier = dynamic_cast<const MeshModifier*>(c.get()); modifier && modifier->KeepsLineFeedLines())
                wrap = false;
    const float maxWidth = builtRect.width + 0.01f;  // a line that fits exactly is not broken for rounding
    // Whether a line may start at unit i (i above the line's first unit).
    const auto breakable = [&](size_t i) {
        const char32_t cp = points[i], before = points[i - 1];
        if (cp == 0 || IsBlank(cp)) return false;  // a pair's second half; spaces hang at the line's end
        if (IsBlank(before)) return true;
        if (IsClosing(cp) || IsOpening(before)) return false;
        return IsCjk(cp) || IsCjk(before);
    };
    lineUnits.clear();
    std::vector<float> lineWidths;
    size_t start = 0;
    for (size_t hardEnd : hardEnds) {
        size_t first = start;
        size_t lastBreak = start;  // start: none yet on this line
        const auto close = [&](size_t end, bool soft) {
            // A wrapped line hangs its closing spaces: they take no width.
            size_t inkEnd = end;
            if (soft)
                while (inkEnd > first && IsBlank(points[inkEnd - 1])) --inkEnd;
            lineUnits.emplace_back(first, inkEnd);
            lineWidths.push_back(pens[inkEnd] - pens[first]);
        };
        for (size_t i = start; wrap && i < hardEnd; ++i) {
            if (i > first && breakable(i)) lastBreak = i;
            if (points[i] == 0 || IsBlank(points[i]) || i == first) continue;
            if (pens[i + 1] - pens[first] <= maxWidth) continue;
            // Unit i runs past the edge: break at the last chance, or inside a word that fills the line.
            const size_t at = lastBreak > first ? lastBreak : i;
            close(at, true);
            first = at;
            lastBreak = first;
            if (first < i && pens[i + 1] - pens[first] > maxWidth) {
                close(i, true);
                first = i;
                lastBreak = first;
            }
        }
        close(hardEnd, false);
        start = hardEnd + 1;
    }
    const int lines = static_cast<int>(lineWidths.size());
    for (int l = 0; l < lines; ++l) {
        const size_t from = lineUnits[static_cast<size_t>(l)].first;
        const size_t to = l + 1 < lines ? lineUnits[static_cast<size_t>(l) + 1].first : n;
        for (size_t i = from; i < to; ++i) {
            placed[i].line = l;
            placed[i].pen = pens[i] - pens[from];
        }
    }
    width = *std::max_element(lineWidths.begin(), lineWidths.end());
    height = static_cast<float>(lines - 1) * lineHeight + (ascent - descent);

    // Pass 3: place the lines in the rectangle by the alignment.
    float top = builtRect.yMax();
    if (Row(anchor) == 1) top = builtRect.center().y + height * 0.5f;
    if (Row(anchor) == 2) top = builtRect.yMin() + height;
    std::vector<float> lineStart(static_cast<size_t>(lines));
    for (int l = 0; l < lines; ++l) {
        const float w = lineWidths[static_cast<size_t>(l)];
        float x = builtRect.xMin();
        if (Column(anchor) == 1) x = builtRect.center().x - w * 0.5f;
        if (Column(anchor) == 2) x = builtRect.xMax() - w;
        lineStart[static_cast<size_t>(l)] = x;
    }

    stream.clear();
    stream.reserve(n * 6);
    for (const Placed& p : placed) {
        const float baseline = top - ascent - static_cast<float>(p.line) * lineHeight;
        const float x0 = lineStart[static_cast<size_t>(p.line)] + p.pen + p.box.x;
        const float x1 = x0 + p.box.width;
        const float y0 = baseline + p.box.y;
        const float y1 = y0 + p.box.height;
        const UIVertex c0{{x0, y1, 0.0f}, tint, {0.0f, 1.0f}};
        const UIVertex c1{{x1, y1, 0.0f}, tint, {1.0f, 1.0f}};
        const UIVertex c2{{x1, y0, 0.0f}, tint, {1.0f, 0.0f}};
        const UIVertex c3{{x0, y0, 0.0f}, tint, {0.0f, 0.0f}};
        stream.insert(stream.end(), {c0, c1, c2, c2, c3, c0});
    }

    // The mesh effects of the object (letter spacing and the like).
    std::vector<Component*> components;
    if (gameObject())
        for (const auto& c : gameObject()->Components()) components.push_back(c.get());
    for (Component* c : components)
        if (auto* modifier = dynamic_cast<MeshModifier*>(c); modifier && !c->isDestroyed())
            Engine::Guard(gameObject()->name, [&] { modifier->ModifyMesh(stream); });
    for (size_t q = 0; q + 6 <= stream.size(); q += 6) {
        stream[q + 3] = stream[q + 2];
        stream[q + 5] = stream[q + 0];
    }
    rebuilding = false;
}

}  // namespace Platform
