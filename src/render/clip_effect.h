#pragma once
// What a widget's animation clip does to it over the clip's normalized time (0 at the start, 1 at the
// end), by the clip's name: "heart" pulses and fades, "lock" grows and fades out, "blueDiamond" and
// "yelloDiamond" pop in, "result" springs up from small and "notice" rises into place. The effect
// applies to the animated object and everything drawn below it, about the object's centre. A clip of
// any other name changes nothing.
#include <string>

namespace Render {

struct ClipEffect {
    float scale = 1.0f;
    float alpha = 1.0f;
    float rise = 0.0f;  // upward move, in heights of the animated object

    static ClipEffect Of(const std::string& clip, float normalizedTime);
};

}  // namespace Render
