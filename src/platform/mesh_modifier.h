#pragma once
// The glyph vertex stream of a text label and the hook through which effects change it.
//
// A label's stream holds six vertices per UTF-16 code unit of its text, line breaks and spaces
// included (those as blank quads), in text order: two triangles per unit. Vertices 0, 1, 2 and 4 of
// each six are the unit's quad corners 0 to 3 (top left, top right, bottom right, bottom left); 3 and 5
// repeat 2 and 0. Positions are in the label's local units, relative to its pivot, y up; uv runs over
// the glyph's box (0, 0) bottom left to (1, 1) top right.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/color.h"

namespace Platform {

struct UIVertex {
    glm::vec3 position{0.0f};
    Color color = Color::White();
    glm::vec2 uv{0.0f};
};

// Implemented by components that change the glyph mesh of the text label on their object. The label
// calls every such component on its object, in component order, each time it rebuilds its stream; each
// decides itself whether it is active. After the modifiers, the label takes the quads from vertices
// 0, 1, 2 and 4 of each six (3 and 5 are copied again from 2 and 0).
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& stream) = 0;
    // An effect that finds the text's lines by its line feeds (letter spacing) needs the label to
    // keep to them: such a label does not wrap at its rectangle's width.
    virtual bool KeepsLineFeedLines() const { return false; }
};

// Index in the stream of quad vertex `quadVertex` (counted four per quad over the whole text).
constexpr size_t StreamIndexOfQuadVertex(size_t quadVertex) {
    constexpr size_t kCorner[] = {0, 1, 2, 4};
    return quadVertex / 4 * 6 + kCorner[quadVertex % 4];
}

}  // namespace Platform
