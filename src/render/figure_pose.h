#pragma once
// How a figure stands at a moment of game time, from its animator's state machine and parameters: a
// move and turn of the whole figure and extra turns of its joints, named by their objects ("LegL",
// "LegR", "ArmL", "ArmR"), on top of the placement the scene gives them. A joint's object sits where
// the limb hangs from (hip, shoulder), so a turn swings the limb about that point.
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Platform {
class Animator;
}

namespace Render {

struct FigurePose {
    glm::vec3 rootOffset{0.0f};  // in the figure's parent's space
    glm::quat rootTurn{1.0f, 0.0f, 0.0f, 0.0f};
    std::map<std::string, glm::quat> joints;

    // The turn of the joint of that name; none for parts the pose leaves alone.
    glm::quat JointTurn(const std::string& name) const;

    // The pose of the animator's controller at game time `time` (Time::time): "Runner" strides while
    // "Run" is set, in a phase counted from the moment "Run" was last set; "RunnerDown" lies on its
    // back, and once "fuhuo" is set rises to standing over kRiseSeconds from that moment. Any other
    // controller stands as the scene placed it.
    static FigurePose Of(const Platform::Animator& animator, double time);

    static constexpr double kStrideSeconds = 0.4;  // one left and one right step
    static constexpr double kRiseSeconds = 2.0;    // the revive's wait
    static constexpr float kLegSwingDegrees = 38.0f;
    static constexpr float kArmSwingDegrees = 32.0f;
};

}  // namespace Render
