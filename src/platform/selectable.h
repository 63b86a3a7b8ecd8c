#pragma once
// Base of the widgets that take clicks (buttons, toggles).
#include "platform/component.h"

namespace Platform {

class Selectable : public Component {
public:
    bool interactable = true;

    // Takes clicks now: interactable, enabled and on an active object.
    bool IsInteractable() const {
        return interactable && isEnabledInEngine() && !isDestroyed() && gameObject()->activeInHierarchy();
    }
};

}  // namespace Platform
