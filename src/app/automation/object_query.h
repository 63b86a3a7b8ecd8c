#pragma once
// Finding scene objects the way the driver names them, and describing them as JSON.
#include <string>

#include "platform/json.h"

namespace Platform {
class GameObject;
}

namespace App {

using Json = Platform::Json;

class ObjectQuery {
public:
    // `path` "Root/Child/..." whose first segment is a root object of a loaded scene, or `name` with an
    // optional `under` (an ancestor's name): the first match in depth-first child order, inactive
    // objects included. nullptr when nothing matches; `error` says why the selector is unusable.
    static Platform::GameObject* Resolve(const Json& command, std::string& error);
    static bool HasSelector(const Json& command);

    // exists, path, activeSelf, activeInHierarchy, components, children, and the widget fields where
    // the object has them (text, interactable, fill, color, emission, sprite, isOn), position, rotation
    // (world, Euler degrees), scale, siblingIndex; screenRect [x, y, w, h] in screen pixels, y up (a
    // widget's rectangle, a solid's bounds projected through the main camera); a camera's settings.
    static Json Describe(Platform::GameObject* object);

    // The readable type name of a component ("Button", "GameController").
    static std::string TypeName(const void* component, const std::type_info& type);
};

}  // namespace App
