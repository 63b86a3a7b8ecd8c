#pragma once
// A fresh world with the real scenes and content, steered through the automation driver as a player
// would: load a level, read the current topic from state.level.entry, answer it, die, revive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "app/automation/driver.h"
#include "core/data_manager.h"
#include "localization/i18n.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "scenes/dev_tools.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"
#include "support/game_reset.h"

namespace TestSupport {

using App::Json;

class LevelSession : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterAll();
    }
    void TearDown() override {
        EngineTest::TearDown();
    }

    Json Send(const Json& command) { return driver.Handle(command); }
    // Sends a command that must succeed.
    Json Do(const Json& command) {
        Json answer = driver.Handle(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    Json State() { return driver.State(); }
    Json LevelState() { return driver.State()["level"]; }
    Json Find(const std::string& path) { return driver.Handle(Json{{"cmd", "find"}, {"path", path}}); }
    bool Active(const std::string& path) {
        const Json f = Find(path);
        return f.value("exists", false) && f.value("activeInHierarchy", false);
    }
    void Click(const std::string& path) { Do({{"cmd", "click"}, {"path", path}}); }
    void Frames(int n) { Do({{"cmd", "tick"}, {"frames", n}}); }
    // Ticks until `done` holds (checked before each frame); false when `maxFrames` ran out first.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            driver.Handle(Json{{"cmd", "tick"}});
        }
        return done();
    }

    // Loads a level through the hub, as the driver's load does, and lets the runner come in.
    void Load(int level, int world) {
        Do({{"cmd", "load"}, {"scene", "StartSpace"}, {"level", level}, {"world", world}});
        Frames(30);
    }

    static const char* DirectionName(char digit) {
        switch (digit) {
            case '1': return "up";
            case '2': return "right";
            case '3': return "down";
            case '4': return "left";
            default: return nullptr;
        }
    }

    // Answers the current topic right: a swipe through a door its result names, or, when standing
    // still is the only answer, letting the countdown run out. Returns once input is live again (or the
    // level has ended).
    void AnswerRight() {
        const Json level = LevelState();
        ASSERT_TRUE(level["entry"].is_object()) << level.dump();
        const std::string result = level["entry"]["result"];
        const int before = level["topicLevel"];
        const char* dir = nullptr;
        for (char d : result)
            if ((dir = DirectionName(d))) break;
        if (dir) Do({{"cmd", "swipe"}, {"dir", dir}});
        ASSERT_TRUE(TickUntil([&] {
            const Json now = LevelState();
            return Active("Canvas/panelSucceed") || (now["topicLevel"] != before && now["controlSwitch"] == true);
        })) << "topic " << before << " (" << result << ") was not answered";
    }

    // Swipes through a door the topic's result does not name; false when every door is right.
    bool AnswerWrong() {
        const std::string result = LevelState()["entry"]["result"];
        for (char d : std::string("1234"))
            if (result.find(d) == std::string::npos) {
                Do({{"cmd", "swipe"}, {"dir", DirectionName(d)}});
                return true;
            }
        return false;
    }

    // Plays the loaded level to its success panel (closing the tutorial hint when it shows).
    void PlayToSuccess() {
        for (int guard = 0; guard < 200 && !Active("Canvas/panelSucceed"); ++guard) {
            if (Active("Canvas/panelTiShi")) {
                Click("Canvas/panelTiShi/btnTiShi");
                Frames(1);
            }
            AnswerRight();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(Active("Canvas/panelSucceed"));
    }

    // After a failure with a heart to spend: the heart revive, through to the continue panel's click.
    void ReviveForAHeart() {
        ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelGameOver"); }));
        Frames(1);
        Click("Canvas/panelGameOver/btnResurgence");
        ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelResurgence"); }));
        Frames(1);
        Click("Canvas/panelResurgence/btnResurgence");
        Frames(2);
    }

    App::Driver driver;
};

}  // namespace TestSupport
