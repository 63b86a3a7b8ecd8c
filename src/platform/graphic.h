#pragma once
// What the user-interface widgets that draw (images, raw images, text labels) share.
#include "platform/component.h"

namespace Platform {

class Graphic : public Component {
public:
    // Whether the widget catches the pointer: a raycast target under the pointer hides what lies below.
    bool raycastTarget = true;
};

}  // namespace Platform
