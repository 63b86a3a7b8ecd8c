#pragma once
// The real "MainMenu" scene steered as a player steers it: clicks on its buttons, swipes and drags on
// the world map, and real trips to the level scene and back through its own return buttons. The game's
// content by default; UseFourWorlds() switches to tests/fixtures/worlds4 (four worlds needing
// silver/gold 0/0, 3/0, 6/2, 9/5; levels 0 to 12).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/level_session.h"

namespace TestSupport {

class MenuSession : public LevelSession {
protected:
    static constexpr int kFramesPerSecond = 60;

    static void UseFourWorlds() {
        Platform::Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/worlds4");
        CSingletn<DataManager>::ResetForTests();
    }

    // Builds the menu; when this returns its first frame (the start steps) has run.
    void OpenMenu() { Do({{"cmd", "load"}, {"scene", "MainMenu"}}); }
    void SetPrefs(const Json& values) { Do({{"cmd", "prefs"}, {"set", values}}); }
    void Ads(const Json& settings) {
        Json command = settings;
        command["cmd"] = "ads";
        Do(command);
    }
    void Seconds(double seconds) { Do({{"cmd", "wait"}, {"seconds", seconds}}); }
    void Swipe(const char* dir, double pixels = 100) { Do({{"cmd", "swipe"}, {"dir", dir}, {"pixels", pixels}}); }
    // A press at `from`, one move to `to`, a release.
    void DragBy(float dx, float dy) {
        Do({{"cmd", "drag"}, {"from", {540, 960}}, {"to", {540 + dx, 960 + dy}}, {"frames", 1}});
    }
    void Pointer(const char* action, float x, float y = 960) {
        Do({{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
    }

    // The clicked target takes the click in the next frame; this runs that frame.
    void Press(const std::string& path) {
        Click(path);
        Frames(1);
    }
    // A click that the game may ignore (or the driver refuse, when the target is hidden or not
    // interactable), then the click's frame and the next, where a scene load it asked for happens.
    bool TryPress(const std::string& path) {
        const bool queued = Send({{"cmd", "click"}, {"path", path}})["ok"] == true;
        Frames(2);
        return queued;
    }
    void DropLogs() { Do({{"cmd", "logs"}}); }

    static std::string CardPath(int world) { return "Canvas/slidePage/content/World" + std::to_string(world); }
    static int WorldOf(int level) { return level == 0 ? 0 : (level - 1) / 3; }
    static std::string LevelPath(int level) {
        return CardPath(WorldOf(level)) + "/Image/Levels/Level" + std::to_string(level);
    }
    std::vector<std::string> CardOrder() {
        return Find("Canvas/slidePage/content")["children"].get<std::vector<std::string>>();
    }
    std::string Centred() { return CardOrder().at(2); }
    int PageID() { return State()["data"]["pageID"]; }
    bool MapTakesInput() { return State()["menu"]["controlSwitch"]; }
    std::string Text(const std::string& path) { return Find(path)["text"]; }
    float Alpha(const std::string& path) { return Find(path)["color"][3]; }
    bool Shown(const std::string& path) { return Find(path)["activeSelf"]; }
    // Which dots are on, as a string of 0 and 1.
    std::string Dots() {
        std::string on;
        const Json dots = Find("Canvas/slidePage/toggleGroup")["children"];
        for (const Json& dot : dots)
            on += Find("Canvas/slidePage/toggleGroup/" + dot.get<std::string>())["isOn"] == true ? '1' : '0';
        return on;
    }
    // How many of the world's level buttons are shown.
    int ShownButtons(int world) {
        int shown = 0;
        const Json levels = Find(CardPath(world) + "/Image/Levels")["children"];
        for (const Json& level : levels)
            shown += Shown(CardPath(world) + "/Image/Levels/" + level.get<std::string>()) ? 1 : 0;
        return shown;
    }
    int64_t Frame() { return State()["frame"]; }

    // Sound plays and stops since the last call, as "source play" / "source stop".
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> out;
        const Json answer = Do({{"cmd", "sounds"}});
        for (const Json& s : answer["sounds"])
            out.push_back(s["source"].get<std::string>() + " " + s["action"].get<std::string>());
        return out;
    }
    std::vector<std::string> TakeEventNames() {
        std::vector<std::string> out;
        const Json answer = Do({{"cmd", "events"}});
        for (const Json& e : answer["events"]) out.push_back(e["name"]);
        return out;
    }
    bool Logged(const std::string& text) {
        const Json answer = Do({{"cmd", "logs"}});
        for (const Json& line : answer["logs"])
            if (line["text"] == text) return true;
        return false;
    }

    // Every panel is closed and the map is shown.
    void ExpectNoPanelOpen() {
        for (const char* panel : {"Canvas/panelGetHeart", "Canvas/panelUpgrade", "Canvas/panelHowToPlay"})
            EXPECT_FALSE(Shown(panel)) << panel;
        EXPECT_TRUE(Find("Canvas/slidePage")["activeInHierarchy"].get<bool>());
    }

    // From the menu: a click on the level's button, the level scene built (in the frame after the
    // click's) and the runner in.
    void StartLevel(int level) {
        Press(LevelPath(level));
        Frames(1);
        ASSERT_EQ(State()["scene"], "StartSpace") << "level " << level << " did not start";
        ASSERT_EQ(State()["data"]["level"], level);
        Frames(30);
    }
    // In the level scene: a return button, then frames (an interstitial's included) until the menu has
    // run its first frame.
    void BackToMenu(const std::string& button) {
        Press(button);
        ASSERT_TRUE(TickUntil([&] { return State()["scene"] == "MainMenu"; }, 600)) << "no menu after " << button;
        ExpectNoPanelOpen();
    }
    // A level played from its button in the menu to its success panel and back through "btnHome".
    void PlayFromMenu(int level) {
        StartLevel(level);
        if (HasFatalFailure()) return;
        PlayToSuccess();
        if (HasFatalFailure()) return;
        BackToMenu("Canvas/panelSucceed/btnHome");
    }
    // A level loaded by the driver (test set-up, the map left as it is), played, and back to the menu.
    void PlayLoaded(int level) {
        Load(level, WorldOf(level));
        PlayToSuccess();
        if (HasFatalFailure()) return;
        BackToMenu("Canvas/panelSucceed/btnHome");
    }

    // Frames until `path` is hidden; the seconds it took, or -1 when it stayed longer than `limit`.
    double SecondsUntilHidden(const std::string& path, double limit = 3.0) {
        const int64_t from = Frame();
        if (!TickUntil([&] { return !Shown(path); }, static_cast<int>(limit * kFramesPerSecond))) return -1;
        return static_cast<double>(Frame() - from) / kFramesPerSecond;
    }
};

}  // namespace TestSupport
