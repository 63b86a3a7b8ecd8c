#pragma once
// How readable a text's ink is on what it is drawn on: the contrast ratio of their relative luminances
// ((lighter + 0.05) / (darker + 0.05), from 1 to 21). Body text wants 4.5:1 at least, large text 3:1.
// The scenes pick a label's ink with it where the ground is not known in advance (a world card takes its
// room material's colour); lint measures every label with it.
#include "platform/color.h"

namespace Scenes::Ink {

float RelativeLuminance(Platform::Color c);
float ContrastRatio(Platform::Color a, Platform::Color b);

// The palette's dark ink or white, whichever stands out more on `ground`.
Platform::Color On(Platform::Color ground);

}  // namespace Scenes::Ink
