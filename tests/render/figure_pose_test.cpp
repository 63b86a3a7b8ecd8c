// A figure's pose from its animator at a game time: the runner strides only while "Run" is set, in a
// phase counted from that moment; the fallen runner lies on its back and rises over the revive's wait
// once "fuhuo" is set; other controllers leave the figure as placed.
#include "render/figure_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/animator.h"
#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

using Render::FigurePose;

class FigurePoseTest : public TestSupport::EngineTest {
protected:
    Platform::Animator* Figure(const std::string& controller) {
        auto* animator = Platform::GameObject::Create("figure")->AddComponent<Platform::Animator>();
        animator->controller = controller;
        return animator;
    }
    // How far a joint's turn swings its limb forward (+z) or back, in degrees about x.
    static float Swing(const FigurePose& pose, const std::string& joint) {
        const glm::vec3 foot = pose.JointTurn(joint) * glm::vec3(0, -1, 0);
        return glm::degrees(std::atan2(foot.z, -foot.y));
    }
    // How upright the figure stands: 90 standing, 0 lying flat.
    static float Upright(const FigurePose& pose) {
        const glm::vec3 up = pose.rootTurn * glm::vec3(0, 1, 0);
        return glm::degrees(std::asin(std::clamp(up.y, -1.0f, 1.0f)));
    }
};

TEST_F(FigurePoseTest, TheRunnerStridesWhileRunIsSetAndStandsOtherwise) {
    Platform::Animator* runner = Figure("Runner");
    const FigurePose still = FigurePose::Of(*runner, 5.0);
    EXPECT_TRUE(still.joints.empty());
    EXPECT_EQ(still.rootOffset, glm::vec3(0.0f));

    Platform::Time::time = 10.0;
    runner->SetBool("Run", true);
    // A quarter stride in: the left leg is fully forward, the right fully back, the arms the other way.
    const FigurePose quarter = FigurePose::Of(*runner, 10.0 + FigurePose::kStrideSeconds / 4);
    EXPECT_NEAR(Swing(quarter, "LegL"), FigurePose::kLegSwingDegrees, 0.01f);
    EXPECT_NEAR(Swing(quarter, "LegR"), -FigurePose::kLegSwingDegrees, 0.01f);
    EXPECT_LT(Swing(quarter, "ArmL"), -10.0f);
    EXPECT_GT(Swing(quarter, "ArmR"), 10.0f);
    // The phase counts from the moment Run was set: at that moment and one stride later the legs meet.
    EXPECT_NEAR(Swing(FigurePose::Of(*runner, 10.0), "LegL"), 0.0f, 0.01f);
    EXPECT_NEAR(Swing(FigurePose::Of(*runner, 10.0 + FigurePose::kStrideSeconds), "LegL"), 0.0f, 0.01f);
    // Parts the pose does not move keep their placement.
    EXPECT_EQ(quarter.JointTurn("Head"), glm::quat(1, 0, 0, 0));

    runner->SetBool("Run", false);
    EXPECT_TRUE(FigurePose::Of(*runner, 10.3).joints.empty());
}

TEST_F(FigurePoseTest, TheFallenRunnerLiesFlatAndRisesOverTheRevivesWait) {
    Platform::Animator* down = Figure("RunnerDown");
    EXPECT_NEAR(Upright(FigurePose::Of(*down, 3.0)), 0.0f, 0.01f);
    EXPECT_GT(FigurePose::Of(*down, 3.0).rootOffset.y, 0.1f);  // resting on the floor, not sunk into it

    Platform::Time::time = 20.0;
    down->SetBool("fuhuo", true);
    const struct {
        double after;
        float lo, hi;  // degrees upright
    } cases[] = {{0.0, 0.0f, 0.01f}, {0.5, 5.0f, 30.0f}, {1.0, 44.9f, 45.1f}, {1.5, 60.0f, 85.0f},
                 {FigurePose::kRiseSeconds, 89.99f, 90.0f}, {9.0, 89.99f, 90.0f}};
    float previous = -1.0f;
    for (const auto& c : cases) {
        const float upright = Upright(FigurePose::Of(*down, 20.0 + c.after));
        EXPECT_GE(upright, c.lo) << c.after;
        EXPECT_LE(upright, c.hi) << c.after;
        EXPECT_GE(upright, previous) << c.after;
        previous = upright;
    }
    EXPECT_NEAR(FigurePose::Of(*down, 30.0).rootOffset.y, 0.0f, 1e-5f);

    // Ready for the next fall: with fuhuo cleared it lies flat again.
    down->SetBool("fuhuo", false);
    EXPECT_NEAR(Upright(FigurePose::Of(*down, 40.0)), 0.0f, 0.01f);
}

TEST_F(FigurePoseTest, OtherControllersLeaveTheFigureAsPlaced) {
    for (const char* controller : {"", "Dancer"}) {
        Platform::Animator* other = Figure(controller);
        other->SetBool("Run", true);
        other->SetBool("fuhuo", true);
        const FigurePose pose = FigurePose::Of(*other, 1.0);
        EXPECT_TRUE(pose.joints.empty()) << controller;
        EXPECT_EQ(pose.rootTurn, glm::quat(1, 0, 0, 0)) << controller;
    }
}

}  // namespace
