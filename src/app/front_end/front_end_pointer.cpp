#include "app/front_end/front_end_pointer.h"

namespace App {

void FrontEndPointer::Press(glm::vec2 at) {
    if (gameHolds || ads.Press(at)) return;  // a second button's press while one is held is no new press
    gameHolds = true;
    game.Press(at);
}

void FrontEndPointer::Move(glm::vec2 at) {
    if (gameHolds ? AdOverlay::Blocking() : ads.Move(at)) return;
    game.Move(at);
}

void FrontEndPointer::Release(glm::vec2 at, bool inside) {
    if (!gameHolds) {
        ads.Release(at);
        return;
    }
    gameHolds = false;
    // Behind a full-screen advertisement the game's press ends without a click.
    game.Release(at, inside && !AdOverlay::Blocking());
}

void FrontEndPointer::Swipe(glm::vec2 direction) {
    if (!AdOverlay::Blocking()) game.Swipe(direction);
}

}  // namespace App
