#pragma once
// A fresh process for widget tests, plus helpers that build a canvas and widgets on it.
#include <string>

#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/font.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "support/game_reset.h"

namespace TestSupport {

class UIWorld : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcess();
    }
    void TearDown() override {
        FreshProcess();
        Platform::Log::SetEcho(true);
    }

    static Platform::GameObject* MakeCanvas(const std::string& name = "Canvas") {
        auto* o = Platform::GameObject::Create(name);
        o->AddComponent<Platform::RectTransform>();
        o->AddComponent<Platform::Canvas>();
        return o;
    }

    // A widget pinned at `anchor` of its parent with the given size, its pivot `position` away.
    static Platform::GameObject* MakeWidget(const std::string& name, Platform::GameObject* parent, glm::vec2 size,
                                            glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f}) {
        auto* o = Platform::GameObject::Create(name, parent);
        o->AddComponent<Platform::RectTransform>()->SetPinned(anchor, size, position);
        return o;
    }

    static void Tick(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Tick(dt);
    }
};

}  // namespace TestSupport
