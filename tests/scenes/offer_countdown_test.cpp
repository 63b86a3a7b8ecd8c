// The revive offer's ring on the real level scene: it empties with the offer's own five seconds and
// stands still whenever the offer's countdown does.
#include <gmock/gmock.h>

#include "support/level_session.h"

using App::Json;

namespace {

class OfferCountdownTest : public TestSupport::LevelSession {
protected:
    // The fill of each side of the ring, top, right, bottom, left.
    std::vector<double> Ring() {
        std::vector<double> fills;
        for (const char* side : {"Top", "Right", "Bottom", "Left"})
            fills.push_back(Find(std::string("Canvas/panelGameOver/OfferTime/") + side)["fill"].get<double>());
        return fills;
    }
    double Left() {
        double sum = 0;
        for (double f : Ring()) sum += f;
        return sum / 4;
    }
    void Wait(double seconds) { Do({{"cmd", "wait"}, {"seconds", seconds}}); }
    void ToTheOffer() {
        Do({{"cmd", "prefs"}, {"set", {{"heart", 2}}}});
        Load(2, 0);
        ASSERT_TRUE(AnswerWrong());
        ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelGameOver"); }));
    }
};

}  // namespace

TEST_F(OfferCountdownTest, TheRingEmptiesClockwiseWithTheOffersFiveSeconds) {
    ToTheOffer();
    Frames(1);
    EXPECT_THAT(Ring(), ::testing::Each(::testing::DoubleNear(1.0, 0.02)));
    Wait(1.0);
    const std::vector<double> first = Ring();
    Wait(2.0);
    const std::vector<double> third = Ring();
    EXPECT_NE(first, third);
    // A fifth gone after one second, three fifths after three, top first and left last.
    EXPECT_NEAR(Left(), 0.4, 0.1);
    EXPECT_EQ(third[0], 0.0);
    EXPECT_GT(third[3], 0.0);
    EXPECT_LT(first[0], 1.0);
    EXPECT_EQ(first[3], 1.0);
    // All but empty (a frame's worth) as the offer gives way to the wait panel.
    ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelWait"); }, 200));
    EXPECT_LT(Left(), 0.01);
}

TEST_F(OfferCountdownTest, TheRingStandsStillWhileTheOfferDoes) {
    ToTheOffer();
    Wait(1.0);
    const std::vector<double> before = Ring();
    Click("Canvas/panelGameOver/btnResurgence");  // a spent heart holds the offer through its animation
    Frames(1);
    const std::vector<double> held = Ring();
    Wait(0.5);
    EXPECT_EQ(Ring(), held);
    EXPECT_NEAR(held[0], before[0], 0.02);
}
