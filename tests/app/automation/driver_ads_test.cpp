// The driver's ads command on the hub, in both network modes: a rewarded video is loaded at start,
// shown by the test hook while the game stands still, and its reward reaches the hook's callback.
#include "app/automation/driver.h"

#include <algorithm>

#include "core/data_manager.h"
#include "scenes/scenes.h"
#include "support/ads_fixture.h"

using App::Json;
using Script::AD::AdManager;

namespace {

class DriverAds : public TestSupport::AdsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Platform::Services::AdSimulation::latency = 0.5;  // the defaults a player's run has
        Platform::Services::AdSimulation::length = 3.0;
        AdManager::isGoogleVersion = GetParam();
        Scenes::RegisterAll();
        Platform::Engine::Boot("MainMenu");
    }
    Json Send(const std::string& line) { return Json::parse(driver.HandleLine(line)); }
    std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        const Json answer = Send(R"({"cmd":"logs"})");
        for (const auto& l : answer["logs"]) out.push_back(l["text"].get<std::string>());
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    App::Driver driver;
};

}  // namespace

TEST_P(DriverAds, ShowingARewardedVideoPausesTheGameAndRunsTheCallbackOnTheReward) {
    const bool admob = GetParam();
    Send(R"({"cmd":"tick","frames":60})");  // the hub's loads complete
    auto lines = LogTexts();
    EXPECT_TRUE(Has(lines, admob ? "AdMob激励视频拉取成功" : "OnRewardVideoAdLoad"));

    ASSERT_EQ(Send(R"({"cmd":"ads","viewer":"watch","show":"rewarded"})")["ok"], true);
    const int64_t frame = Send(R"({"cmd":"state"})")["frame"];
    EXPECT_EQ(Send(R"({"cmd":"state"})")["adShowing"], "rewarded");
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Canvas"})")["ok"], false);
    Send(R"({"cmd":"wait","seconds":2})");
    EXPECT_EQ(Send(R"({"cmd":"state"})")["frame"], frame);  // no game frame behind the advertisement
    Send(R"({"cmd":"wait","seconds":1.5})");
    Send(R"({"cmd":"tick","frames":3})");
    EXPECT_FALSE(Send(R"({"cmd":"state"})").contains("adShowing"));

    lines = LogTexts();
    const std::vector<std::string> expected =
        admob ? std::vector<std::string>{"AdMob激励视频展示", "AdMob激励视频获得奖励", "driver: rewarded callback ran",
                                         "AdMob激励视频关闭"}
              : std::vector<std::string>{"rewardVideoAd show", "rewardVideoAd complete",
                                         "verify:True amount:3 name:金币", "driver: rewarded callback ran",
                                         "rewardVideoAd close"};
    auto at = lines.begin();
    for (const auto& text : expected) {
        at = std::find(at, lines.end(), text);
        EXPECT_NE(at, lines.end()) << "missing, or out of order: " << text;
    }
}

TEST_P(DriverAds, AClosedRewardedVideoGrantsNothingAndBadArgumentsAreRefused) {
    Send(R"({"cmd":"tick","frames":60})");
    LogTexts();
    Send(R"({"cmd":"ads","viewer":"close","show":"rewarded"})");
    Send(R"({"cmd":"wait","seconds":3.5})");
    Send(R"({"cmd":"tick","frames":3})");
    EXPECT_FALSE(Has(LogTexts(), "driver: rewarded callback ran"));
    for (const char* bad : {R"({"cmd":"ads","fill":"sometimes"})", R"({"cmd":"ads","viewer":"sleep"})",
                            R"({"cmd":"ads","latency":-1})", R"({"cmd":"ads","show":"banner"})"})
        EXPECT_EQ(Send(bad)["ok"], false) << bad;
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, DriverAds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AdMob" : "Pangolin"; });
