// The signs of a failure on the real level scene: within 0.2 s of a wrong door or a time-out the screen
// flashes red, the camera shakes and the right doors light up; a time-out stamps "Time's up!" in the
// player's language; all of it is gone once the offer shows, and the camera is back where it stood. And
// what a phone feels: a pulse at a failure, a pattern at a win, nothing with the sound switched off.
#include <gmock/gmock.h>

#include "localization/i18n.h"
#include "platform/haptics.h"
#include "platform/device_language.h"
#include "support/level_session.h"

using App::Json;

namespace {

class FailureFeedbackTest : public TestSupport::LevelSession {
protected:
    // Which door lights are shown, as "1010" for doors 1 to 4.
    std::string Lights() {
        std::string lit;
        for (int d = 1; d <= 4; ++d) lit += Find("DoorLights/Light" + std::to_string(d))["activeSelf"].get<bool>() ? '1' : '0';
        return lit;
    }
    // The doors the current topic names and the room shows, as Lights() gives them.
    std::string RightDoors() {
        const Json entry = LevelState()["entry"];
        const std::string result = entry["result"];
        std::string right;
        for (int d = 1; d <= 4; ++d)
            right += result.find(static_cast<char>('0' + d)) != std::string::npos &&
                             Find("Room/door" + std::to_string(d))["activeSelf"].get<bool>()
                         ? '1'
                         : '0';
        return right;
    }
    double FlashAlpha() { return Find("Canvas/hitFlash")["color"][3].get<double>(); }
    Json CameraAt() { return Find("Main Camera")["position"]; }

    // Up to `seconds`, frame by frame, whether `seen` held at some frame.
    bool SeenWithin(double seconds, const std::function<bool()>& seen) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (seen()) return true;
        }
        return false;
    }

    // Runs the topics standing still answers until one that it does not.
    void ToATopicThatTimesOut() {
        for (int guard = 0; guard < 50; ++guard) {
            const std::string result = LevelState()["entry"]["result"];
            if (result.find('0') == std::string::npos) return;
            AnswerRight();
        }
        FAIL() << "every topic answers by standing still";
    }
};

}  // namespace

TEST_F(FailureFeedbackTest, AWrongDoorFlashesShakesAndLightsTheRightDoorsAtOnce) {
    Load(2, 0);
    Frames(10);  // the camera has settled behind the runner come in
    const Json rest = CameraAt();
    EXPECT_EQ(rest, Json::array({0.0, 11.0, -10.5}));
    EXPECT_EQ(Lights(), "0000");
    EXPECT_EQ(FlashAlpha(), 0.0);
    const std::string right = RightDoors();
    ASSERT_NE(right, "0000");
    ASSERT_TRUE(AnswerWrong());
    bool flashed = false, shaken = false, lit = false;
    for (int i = 0; i < 12; ++i) {  // 0.2 s
        Frames(1);
        flashed = flashed || FlashAlpha() > 0.2;
        shaken = shaken || CameraAt() != rest;
        lit = lit || Lights() == right;
        EXPECT_THAT(Lights(), ::testing::AnyOf(right, "0000")) << "only the right doors light";
    }
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(shaken);
    EXPECT_TRUE(lit);
    EXPECT_FALSE(Active("Canvas/imgTimeUp")) << "a wrong door is no time-out";
    // By the offer every sign has gone and the camera stands where the scene put it.
    ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelGameOver"); }));
    EXPECT_EQ(Lights(), "0000");
    EXPECT_EQ(FlashAlpha(), 0.0);
    EXPECT_EQ(CameraAt(), rest);
}

TEST_F(FailureFeedbackTest, ATimeOutStampsTimesUpInThePlayersLanguageUntilTheOffer) {
    const std::pair<const char*, const char*> languages[] = {{"English", "Time's up!"}, {"ChineseSimplified", "时间到！"}};
    for (auto [language, stamp] : languages) {
        SCOPED_TRACE(language);
        Platform::DeviceLanguage::Set(language);
        I18N::ResetForTests();
        Load(2, 0);
        ToATopicThatTimesOut();
        const std::string right = RightDoors();
        ASSERT_TRUE(TickUntil([&] { return Find("PlayerController/animationDie")["activeSelf"] == true; }, 1200));
        EXPECT_TRUE(SeenWithin(0.2, [&] { return Active("Canvas/imgTimeUp") && FlashAlpha() > 0.2 && Lights() == right; }));
        EXPECT_EQ(Find("Canvas/imgTimeUp")["text"], stamp);
        // It stays over the room while the runner lies there, and goes when the offer comes.
        Do({{"cmd", "wait"}, {"seconds", 2.0}});
        EXPECT_TRUE(Active("Canvas/imgTimeUp"));
        EXPECT_EQ(Find("Canvas/imgTimeUp")["scale"][0], 1.0);
        ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelGameOver") || Active("Canvas/panelWait"); }));
        EXPECT_FALSE(Active("Canvas/imgTimeUp"));
    }
}

TEST_F(FailureFeedbackTest, AFailurePulsesAWinVibratesAndTheSoundSwitchSilencesBoth) {
    using Platform::Haptics;
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        Do({{"cmd", "prefs"}, {"set", {{"noMute", sound ? 1 : 0}, {"heart", 3}}}});
        Load(2, 0);
        Haptics::TakeAsked();
        ASSERT_TRUE(AnswerWrong());
        Frames(1);
        const auto pulse = Haptics::TakeAsked();
        ReviveForAHeart();
        PlayToSuccess();
        const auto win = Haptics::TakeAsked();
        if (!sound) {
            EXPECT_TRUE(pulse.empty());
            EXPECT_TRUE(win.empty());
            continue;
        }
        ASSERT_EQ(pulse.size(), 1u);
        EXPECT_EQ(pulse[0].size(), 1u) << "one short pulse";
        EXPECT_LE(pulse[0][0], 100);
        ASSERT_EQ(win.size(), 1u);
        EXPECT_GE(win[0].size(), 3u) << "a pattern";
    }
    // A gold win's pattern is longer than a silver one's.
    Do({{"cmd", "prefs"}, {"set", {{"noMute", 1}}}});
    Load(1, 0);
    Haptics::TakeAsked();
    PlayToSuccess();
    const auto gold = Haptics::TakeAsked();
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_GT(gold[0].size(), 3u);
}
