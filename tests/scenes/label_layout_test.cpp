// The long texts of the real scenes, laid out as a player sees them (the game's font where it is
// installed, else the fixed metric): each fits the width of its box, and the driver reports the lines.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "support/menu_session.h"

using App::Json;

namespace {

class LabelLayout : public TestSupport::MenuSession, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MenuSession::SetUp();
        if (GetParam() && !Platform::Font::UseInstalled()) GTEST_SKIP() << "no Noto Sans CJK on this machine";
    }
    void TearDown() override {
        Platform::Font::ResetForTests();
        MenuSession::TearDown();
    }
    // The label's laid-out text fits its rectangle's width and height; returns its lines.
    std::vector<std::string> ExpectFits(const std::string& path) {
        const Json label = Find(path);
        EXPECT_EQ(label["exists"], true) << path;
        const Json size = label["textSize"];
        Platform::GameObject* canvas = Platform::GameObject::Find("Canvas");
        Platform::Transform* t = canvas ? canvas->transform()->Find(path.substr(path.find('/') + 1)) : nullptr;
        const Platform::RectTransform* rt = t ? Platform::RectTransform::Of(t) : nullptr;
        if (rt == nullptr) {
            ADD_FAILURE() << "no rectangle at " << path;
            return {};
        }
        EXPECT_LE(size[0].get<float>(), rt->rect().width + 0.5f) << path << " " << label.dump();
        EXPECT_LE(size[1].get<float>(), rt->rect().height + 0.5f) << path << " " << label.dump();
        return label["lines"].get<std::vector<std::string>>();
    }
};

}  // namespace

TEST_P(LabelLayout, TheTutorialHintWrapsInItsBoxAndKeepsItsLineFeed) {
    Load(0, 0);
    ASSERT_TRUE(Active("Canvas/panelTiShi"));
    const auto lines = ExpectFits("Canvas/panelTiShi/Hint");
    EXPECT_GE(lines.size(), 3u);  // two sentences, each wider than the box
    // The second sentence starts a line of its own: the line feed is kept.
    bool secondStartsALine = false;
    for (const auto& line : lines) secondStartsALine |= line.rfind("If the answer", 0) == 0;
    EXPECT_TRUE(secondStartsALine);
    for (const auto& line : lines) EXPECT_FALSE(line.empty());
}

TEST_P(LabelLayout, EveryTopicOfTheFirstLevelFitsTheTopicBox) {
    Do({{"cmd", "prefs"}, {"set", {{"level0", 3}}}});
    Load(1, 0);
    for (int guard = 0; guard < 40 && !Active("Canvas/panelSucceed"); ++guard) {
        ExpectFits("Canvas/TopicBack/txtTopic");
        AnswerRight();
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Metrics, LabelLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GameFont" : "FixedMetric"; });
