#include "render/figure_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"

namespace Render {
namespace {

constexpr float kPi = 3.14159265358979f;

glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

// Seconds since the parameter last changed, 0 for one never set or set in the future.
double Since(const Platform::Animator& animator, const std::string& parameter, double time) {
    const auto at = animator.ChangedAt(parameter);
    return at ? std::max(0.0, time - *at) : 0.0;
}

}  // namespace

glm::quat FigurePose::JointTurn(const std::string& name) const {
    const auto it = joints.find(name);
    return it == joints.end() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : it->second;
}

FigurePose FigurePose::Of(const Platform::Animator& animator, double time) {
    FigurePose pose;
    if (animator.controller == "Runner") {
        if (!animator.GetBool("Run")) return pose;
        const double cycles = Since(animator, "Run", time) / kStrideSeconds;
        const float phase = static_cast<float>(std::fmod(cycles, 1.0)) * 2.0f * kPi;
        const float swing = std::sin(phase);
        // A leg forward (toward +z) turns its foot up the z axis: a negative turn about x.
        pose.joints["LegL"] = AboutX(-kLegSwingDegrees * swing);
        pose.joints["LegR"] = AboutX(kLegSwingDegrees * swing);
        pose.joints["ArmL"] = AboutX(kArmSwingDegrees * swing);
        pose.joints["ArmR"] = AboutX(-kArmSwingDegrees * swing);
        // Up at each footfall's push, leaning into the run.
        pose.rootOffset.y = 0.08f * std::abs(std::sin(phase));
        pose.rootTurn = AboutX(10.0f);
    } else if (animator.controller == "RunnerDown") {
        float up = 0.0f;  // 0 lying, 1 standing
        if (animator.GetBool("fuhuo")) {
            const float t = static_cast<float>(std::clamp(Since(animator, "fuhuo", time) / kRiseSeconds, 0.0, 1.0));
            up = t * t * (3.0f - 2.0f * t);
        }
        const float lying = 1.0f - up;
        // On its back (head toward -z), lifted by half the body's depth so that it rests on the floor.
        pose.rootTurn = AboutX(-90.0f * lying);
        pose.rootOffset.y = 0.22f * std::sin(lying * kPi * 0.5f);
        // Arms flung out while down, at the sides once up.
        const glm::quat out = glm::angleAxis(glm::radians(70.0f * lying), glm::vec3(0.0f, 0.0f, 1.0f));
        // The left arm hangs at -x (the figure faces +z), the right one at +x.
        pose.joints["ArmL"] = glm::inverse(out);
        pose.joints["ArmR"] = out;
    }
    return pose;
}

}  // namespace Render
