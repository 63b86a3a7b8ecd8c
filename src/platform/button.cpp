#include "platform/button.h"

namespace Platform {

bool Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
    return true;
}

}  // namespace Platform
