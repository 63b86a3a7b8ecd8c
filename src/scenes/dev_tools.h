#pragma once
// Designer tools in the running game (--dev-tools): the scene builders read this switch and add the
// tools to the objects they are for. Off unless the program turns it on.
namespace Platform {
class GameObject;
}

namespace Scenes {

class DevTools {
public:
    static void SetEnabled(bool enabled);

    // Adds the colour tester to a door when the tools are on (nothing otherwise), with a click box when
    // the door has none; the tester starts at full red (hue 0, saturation 1, value 1) and steps the hue
    // by a twentieth of a turn per click.
    static void AddDoorTools(Platform::GameObject* door);

    static void ResetForTests();
};

}  // namespace Scenes
