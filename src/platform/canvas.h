#pragma once
// The root of a user-interface tree. Its widgets are laid out in canvas units on a reference resolution
// of 1080 x 1920 that is scaled to the screen: the scale factor is the smaller of the two screen/reference
// ratios, so the whole reference area always fits, and the canvas grows in the other direction to the
// screen's shape (a 1080 x 1920 screen has scale 1 and a canvas of exactly the reference size). Canvas
// (0, 0) is the screen's lower-left pixel.
//
// Root canvases (those without a canvas above them) are drawn by ascending sortingOrder, equal orders in
// scene order; inside a canvas, children draw after their parent and later siblings on top.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/rect.h"

namespace Platform {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas area in canvas units.
    glm::vec2 size() const;

    Rect ToScreen(const Rect& canvasRect) const;
    glm::vec2 ToScreen(glm::vec2 canvasPoint) const;

    // Active root canvases in draw order.
    static std::vector<Canvas*> RootCanvases();
};

}  // namespace Platform
