#pragma once
// A text label. Whenever its text or layout changes it rebuilds its glyph vertex stream (six vertices
// per UTF-16 code unit, see mesh_modifier.h) and runs the mesh modifiers of its object on it, in every
// front-end, headless included: at once when the label is active, else when it is next read or
// activated.
//
// Lines break at "\n" and, where a line is wider than the label's rectangle, wrap: Latin text at spaces
// (the spaces stay at the end of the line they close and take no width there; a word longer than the
// line breaks inside), Chinese between any two characters but never before a closing punctuation mark
// (nor after an opening one). The alignment places each line by its own width. A label whose object
// carries a mesh modifier that keeps to line feeds (letter spacing) does not wrap.
//
// Advances come from the default font (Font::Default) when one is loaded, else from a fixed metric:
// 0.5 em for ASCII characters, 1 em for the others, ascent 0.8 em, descent 0.2 em, line height 1 em.
// A character outside the Basic Multilingual Plane is two code units: the first carries its glyph, the
// second is a blank quad after it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/graphic.h"
#include "platform/mesh_modifier.h"
#include "platform/rect.h"

namespace Platform {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    // Without a font, labels are laid out in a fixed metric (in em): half an em wide for ASCII, a
    // whole em for the rest, with this ascent, descent and line height.
    static constexpr float kFixedAscent = 0.8f;
    static constexpr float kFixedDescent = -0.2f;
    static constexpr float kFixedLineHeight = 1.0f;
    static constexpr float FixedAdvance(char32_t cp) { return cp < 0x80 ? 0.5f : 1.0f; }

    const std::string& text() const { return utf8; }
    // The text as the game measures it, in UTF-16 code units.
    const std::u16string& text16() const { return utf16; }
    void SetText(std::string_view text);
    void SetText(std::u16string_view text);

    int fontSize() const { return size; }
    void SetFontSize(int fontSize);
    Color color() const { return tint; }
    void SetColor(Color color);
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return spacing; }

    // The stream with the modifiers applied; rebuilt first when stale (text, layout, the rectangle's
    // size or the default font changed since the last build).
    const std::vector<UIVertex>& vertices();
    // Asks for a rebuild: a modifier whose settings changed calls this.
    void SetVerticesDirty();

    // Size of the laid-out text before the modifiers, in local units (widest line, all lines).
    float preferredWidth();
    float preferredHeight();
    // The text as laid out, one string per line (without line feeds and the spaces a wrap hangs).
    std::vector<std::string> lines();

    void OnEnable() override;
    void Update() override;

private:
    bool Stale() const;
    void Rebuild();

    std::string utf8;
    std::u16string utf16;
    int size = 14;
    Color tint{0.196f, 0.196f, 0.196f, 1.0f};
    TextAnchor anchor = TextAnchor::UpperLeft;
    float spacing = 1.0f;

    std::vector<UIVertex> stream;
    bool dirty = true;
    bool rebuilding = false;
    Rect builtRect;
    const Font* builtFont = nullptr;
    float width = 0.0f, height = 0.0f;
    std::vector<std::pair<size_t, size_t>> lineUnits;  // each line's code units [first, last)
};

}  // namespace Platform
