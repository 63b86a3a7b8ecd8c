#pragma once
// A push button. It takes every click that reaches its object (so nothing below it gets the click) and
// runs its listeners only while it is interactable and its object active.
#include "platform/selectable.h"
#include "platform/ui_event.h"

namespace Platform {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    bool OnPointerClick() override;
};

}  // namespace Platform
