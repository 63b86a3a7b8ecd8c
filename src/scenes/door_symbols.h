#pragma once
// The symbol on a door, one per colour code, so that a player who cannot tell the colours apart tells
// the doors by their symbols: code 0 (white) a circle, 1 (red) a square, 2 (yellow) a bar, 3 (blue) a
// diamond, 4 (green) a cross, each a picture (a dark shape with a light rim on a clear ground). The
// level's doors are built from this one table and the how-to-play panel shows the same pictures, so the
// two always agree.
#include <array>

namespace Platform {
class GameObject;
}

namespace Scenes {

class DoorSymbols {
public:
    static constexpr int kCodes = 5;
    // The door face the symbols are made for (world units).
    static constexpr float kFaceWidth = 1.6f;
    static constexpr float kFaceHeight = 2.4f;

    struct Symbol {
        const char* name;    // the door's child: "Circle", "Square", "Bar", "Diamond", "Cross"
        const char* sprite;  // its picture
    };

    // By colour code.
    static const std::array<Symbol, kCodes>& All();

    // Adds the door's children 0 to 4, the symbols of codes 0 to 4: a quad each with its picture, a
    // little above the middle of a door quad scaled to the face and just in front of it.
    static void Build(Platform::GameObject* door);
};

}  // namespace Scenes
