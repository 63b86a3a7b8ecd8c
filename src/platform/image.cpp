#include "platform/image.h"

#include <cmath>

namespace Platform {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) amount = 0.0f;
    fill = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

}  // namespace Platform
