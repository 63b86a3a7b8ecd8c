// An animator keeps the game time of each parameter's last change, so poses follow game time.
#include "platform/animator.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

class AnimatorTest : public TestSupport::EngineTest {};

TEST_F(AnimatorTest, EachParameterKeepsTheGameTimeOfItsLastChange) {
    auto* animator = Platform::GameObject::Create("runner")->AddComponent<Platform::Animator>();
    EXPECT_FALSE(animator->ChangedAt("Run"));
    Platform::Time::time = 1.5;
    animator->SetBool("Run", true);
    Platform::Time::time = 2.0;
    animator->SetBool("Run", true);  // no change: the pose that started at 1.5 goes on
    animator->SetBool("fuhuo", false);
    EXPECT_EQ(animator->ChangedAt("Run"), 1.5);
    EXPECT_EQ(animator->ChangedAt("fuhuo"), 2.0);
    Platform::Time::time = 3.25;
    animator->SetBool("Run", false);
    EXPECT_EQ(animator->ChangedAt("Run"), 3.25);
    EXPECT_FALSE(animator->GetBool("Run"));
    Platform::Time::ResetForTests();
}

}  // namespace
