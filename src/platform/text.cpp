#include "platform/text.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/font.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/utf16.h"

namespace Platform {
namespace {

constexpr float kFixedAscent = 0.8f;
constexpr float kFixedDescent = -0.2f;
constexpr float kFixedLineHeight = 1.0f;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0xA0 || cp == 0x3000; }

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

void Text::SetLineSpacing(float lineSpacing) {
    if (lineSpacing == spacing) return;
    spacing = lineSpacing;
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

    // Pass 1: advance along each line.
    const size_t n = utf16.size();
    std::vector<Placed> placed(n);
    std::vector<float> lineWidths;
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
        advance = (cp < 0x80 ? 0.5f : 1.0f) * fs;
        if (IsBlank(cp)) return blank;
        return Rect(0.0f, descent, advance, ascent - descent);
    };
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = utf16[i];
        const int line = static_cast<int>(lineWidths.size());
        if (u == u'\n') {
            placed[i] = {pen, blank, line};
            lineWidths.push_back(pen);
            pen = 0.0f;
            previous = 0;
            continue;
        }
        if (u < 0x20) {  // other control characters take no room
            placed[i] = {pen, blank, line};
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
        placed[i] = {pen, box, line};
        pen += advance;
        previous = cp;
        if (pair) placed[++i] = {pen, blank, line};
    }
    lineWidths.push_back(pen);

    const int lines = static_cast<int>(lineWidths.size());
    width = *std::max_element(lineWidths.begin(), lineWidths.end());
    height = static_cast<float>(lines - 1) * lineHeight + (ascent - descent);

    // Pass 2: place the lines in the rectangle by the alignment.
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
