#pragma once
// A letter-spacing effect on a text label: widens (or, negative, narrows) the space between the
// characters of every line by `Spacing`, keeping each line's left, centre or right alignment. The label
// runs it each time it rebuilds its glyph stream.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/mesh_modifier.h"

enum class HorizontalAligmentType : int32_t { Left = 0, Center = 1, Right = 2 };

// One line of the label's text in the glyph stream: six vertices per character.
struct Line {
    Line(int32_t startVertexIndex, int32_t length)
        : StartVertexIndex(startVertexIndex), EndVertexIndex(startVertexIndex + length * 6 - 1),
          VertexCount(length * 6) {}
    const int32_t StartVertexIndex;
    const int32_t EndVertexIndex;
    const int32_t VertexCount;
};

class TextSpacing : public Platform::Component, public Platform::MeshModifier {
public:
    float Spacing = 1.0f;

    void ModifyMesh(std::vector<Platform::UIVertex>& stream) override;
    // The spacing finds its lines at line feeds: its label keeps to them.
    bool KeepsLineFeedLines() const override { return true; }
};
