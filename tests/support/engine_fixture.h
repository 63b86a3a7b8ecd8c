#pragma once
// A fresh process for each test, and a component that records every lifecycle step it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/delayed_calls.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "support/game_reset.h"

namespace TestSupport {

// Steps as "<tag>.<Step>", in the order received, shared by every recorder of a test.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Platform::Component {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnMouseDown() override { Note("OnMouseDown"); }

    void Ping() { Note("Ping"); }

    std::string tag;

private:
    void Note(const char* step) { Journal().push_back(tag + "." + step); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcess();
        Journal().clear();
    }
    void TearDown() override {
        FreshProcess();
        Platform::Log::SetEcho(true);
    }

    // Registers a scene built by `build` and loads it in the next frame.
    void LoadScene(const std::string& name, std::function<void()> build) {
        Platform::SceneManager::Register(name, std::move(build));
        Platform::SceneManager::LoadScene(name);
        Tick();
    }
    static void Tick(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Tick(dt);
    }
    static std::vector<std::string> TakeJournal() {
        auto out = Journal();
        Journal().clear();
        return out;
    }
    // Only the entries of the given steps.
    static std::vector<std::string> TakeJournalWithout(const std::string& step) {
        std::vector<std::string> out;
        for (auto& e : TakeJournal())
            if (e.size() < step.size() || e.compare(e.size() - step.size(), step.size(), step) != 0) out.push_back(e);
        return out;
    }
};

}  // namespace TestSupport
