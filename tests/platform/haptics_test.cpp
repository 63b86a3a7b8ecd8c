// Vibration: a pattern reaches the front-end's motor and is kept for tests; a pattern that asks for
// nothing reaches neither.
#include "platform/haptics.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using Platform::Haptics;

TEST(HapticsTest, APatternReachesTheMotorAndIsKeptUntilTaken) {
    Haptics::ResetForTests();
    std::vector<Haptics::Pattern> felt;
    Haptics::Vibrate({50});  // no motor yet: kept all the same
    Haptics::SetMotor([&](const Haptics::Pattern& p) { felt.push_back(p); });
    Haptics::Vibrate({40, 60, 140});
    EXPECT_EQ(felt, (std::vector<Haptics::Pattern>{{40, 60, 140}}));
    EXPECT_EQ(Haptics::TakeAsked(), (std::vector<Haptics::Pattern>{{50}, {40, 60, 140}}));
    EXPECT_TRUE(Haptics::TakeAsked().empty());
    for (const Haptics::Pattern& nothing : {Haptics::Pattern{}, Haptics::Pattern{0}, Haptics::Pattern{0, 0}, Haptics::Pattern{30, -5}})
        Haptics::Vibrate(nothing);
    EXPECT_EQ(felt.size(), 1u);
    EXPECT_TRUE(Haptics::TakeAsked().empty());
    // A fresh start forgets the motor.
    Haptics::ResetForTests();
    Haptics::Vibrate({10});
    EXPECT_EQ(felt.size(), 1u);
    Haptics::ResetForTests();
}
