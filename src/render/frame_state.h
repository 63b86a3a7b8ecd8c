#pragma once
// What a frame's draw list is built from besides the scene's drawing data: the widget a held pointer
// presses (drawn pressed), the game time the figures are posed at, and the picture sizes read ahead
// of the build. The front-end gathers it once a frame; tests write it out.
namespace Platform {
class GameObject;
}

namespace Render {

class PictureSizes;

struct FrameState {
    const Platform::GameObject* pressed = nullptr;
    double time = 0.0;
    const PictureSizes* pictures = nullptr;  // null: no size known (a sliced picture's slices take it whole)

    // The engine's pointer and clock as they stand, with the shared picture sizes brought up to date for
    // the loaded scenes first: what a front-end hands the builder before drawing.
    static FrameState Capture();
};

}  // namespace Render
