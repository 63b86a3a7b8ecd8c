// The level scene's fixed texts in the device's language, read through the driver as a player sees them.
#include <gtest/gtest.h>

#include "support/level_session.h"

namespace {

struct Language {
    const char* lang;  // as --lang takes it
    const char* hint;
    const char* gotIt;
    const char* waitTitle;
};

class LevelLabelsTest : public TestSupport::LevelSession, public ::testing::WithParamInterface<Language> {
protected:
    std::string TextAt(const std::string& path) {
        const auto found = Find(path);
        EXPECT_TRUE(found.value("exists", false)) << path;
        return found.value("text", "");
    }
};

TEST_P(LevelLabelsTest, LabelsShowTheTableOfTheDeviceLanguage) {
    const Language& c = GetParam();
    Platform::DeviceLanguage::Set(c.lang);

    Load(0, 0);  // the tutorial's first play opens with the hint
    ASSERT_TRUE(Active("Canvas/panelTiShi"));
    EXPECT_EQ(TextAt("Canvas/panelTiShi/Hint"), c.hint);
    EXPECT_EQ(TextAt("Canvas/panelTiShi/btnTiShi/Text"), c.gotIt);
    Click("Canvas/panelTiShi/btnTiShi");
    Frames(1);

    // A panel that opens during play shows its own text from the frame it appears in.
    ASSERT_TRUE(AnswerWrong());
    ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelWait"); }));
    EXPECT_EQ(TextAt("Canvas/panelWait/Title"), c.waitTitle);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LevelLabelsTest,
    ::testing::Values(Language{"zh_CN", "读问题，然后朝答案所在的门滑动。\n如果答案是原地不动，就等倒计时结束。", "知道了", "很遗憾"},
                      Language{"English",
                               "Read the question, then swipe toward the door that answers it.\nIf the answer is to stand "
                               "still, let the time run out.",
                               "Got it", "Out of luck"}),
    [](const ::testing::TestParamInfo<Language>& info) { return info.index == 0 ? "Chinese" : "English"; });

}  // namespace
