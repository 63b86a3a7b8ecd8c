#pragma once
// The symbol on a door, one per colour code, so that a player who cannot tell the colours apart tells
// the doors by their symbols: code 0 (white) a circle, 1 (red) a square, 2 (yellow) a bar, 3 (blue) a
// diamond, 4 (green) a cross, each a picture (a dark shape with a light rim on a clear ground). The
// level's doors are built from this one table and the how-to-play panel shows the same pictures, so the
// two always agree.
//
// The camera sees the side doors almost edge on and the near door steeply from above: a symbol painted
// flat on such a door would squash into another one (a diamond into a bar). So every symbol faces the
// camera, upright on the screen, standing a little out of its door toward it, as large as the part of the
// door that the camera sees clear of the frame allows: the same shape on every door.
#include <array>

#include <glm/vec3.hpp>

namespace Platform {
class GameObject;
}

namespace Scenes {

class DoorSymbols {
public:
    static constexpr int kCodes = 5;
    // The door face the symbols are made for (world units).
    static constexpr float kFaceWidth = 2.4f;
    static constexpr float kFaceHeight = 2.4f;
    // The largest symbol, on a door seen face on (world units).
    static constexpr float kLargest = 1.1f;

    struct Symbol {
        const char* name;    // the door's child: "Circle", "Square", "Bar", "Diamond", "Cross"
        const char* sprite;  // its picture
    };

    // By colour code.
    static const std::array<Symbol, kCodes>& All();

    // How the camera sees a door: from where and toward which point (y up), how far the door's frame
    // stands out of its face toward the room, and the height under which something nearer the camera
    // hides the door (0: nothing does).
    struct Sight {
        glm::vec3 eye{0.0f};
        glm::vec3 gaze{0.0f, 0.0f, 1.0f};
        float frameDepth = 0.0f;
        float hiddenBelow = 0.0f;
    };

    // Where a symbol stands, in world units: its middle and its side (it lies square to the camera's gaze).
    struct Stand {
        glm::vec3 middle{0.0f};
        float side = 0.0f;
    };
    // The symbols' stand for a door quad already placed in the world (its face the unit square of its
    // x/y plane, facing its -z): in the middle of the part of the face that the camera sees clear of the
    // frame, and as large as that part holds, seen from the eye, with a margin all round.
    static Stand StandFor(const Platform::GameObject* door, const Sight& sight);

    // Adds the door's children 0 to 4, the symbols of codes 0 to 4. Each child divides the door's scale
    // out and holds the quad "Face" with its picture, at the door's stand, turned as the camera is.
    static void Build(Platform::GameObject* door, const Sight& sight);
};

}  // namespace Scenes
