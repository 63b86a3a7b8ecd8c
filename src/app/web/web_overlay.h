#pragma once
// What the page shows above the game, such as a full-screen advertisement's countdown with its close
// and skip buttons: drawn after each game frame, and offered every pointer event before the game.
#include <glm/vec2.hpp>

#include "app/web/web_canvas.h"

namespace App {

class WebOverlay {
public:
    enum class Phase { Press, Move, Release };

    virtual ~WebOverlay() = default;
    // A pointer event in play-area pixels (y up); true when the overlay takes it (the game never sees it).
    virtual bool TakePointer(Phase phase, glm::vec2 point) = 0;
    // Draws over the frame just drawn into `area` of the canvas.
    virtual void Draw(const WebCanvas::PlayArea& area, int canvasWidth, int canvasHeight) = 0;
};

}  // namespace App
