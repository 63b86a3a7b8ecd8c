#include "platform/animation.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

constexpr double kEpsilon = 1e-6;

// Every live Animation, each at the slot it keeps. A departing one blanks its slot, and the blanks
// are swept out once they are half the list: a scene of thousands of animations leaves in linear time
// and walks the list in the order it was filled (the step orders what it plays by creation itself).
struct AnimationList {
    std::vector<Animation*> slots;
    size_t blanks = 0;
};

AnimationList& Registry() {
    // Never destroyed: objects still alive at exit (the scene kept across loads) leave it after every
    // other static is gone.
    static AnimationList* all = new AnimationList;
    return *all;
}

void EnsureStage() {
    // Registered on first use rather than by a static initialiser, which a static library may drop.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::SetStage(Engine::Stage::Animations, &Animation::StepAll);
}

}  // namespace

Animation::Animation() {
    EnsureStage();
    AnimationList& list = Registry();
    if (list.blanks * 2 > list.slots.size()) {
        std::erase(list.slots, nullptr);
        list.blanks = 0;
        for (size_t i = 0; i < list.slots.size(); ++i) list.slots[i]->registrySlot = i;
    }
    registrySlot = list.slots.size();
    list.slots.push_back(this);
}

Animation::~Animation() {
    AnimationList& list = Registry();
    list.slots[registrySlot] = nullptr;
    ++list.blanks;
    if (list.blanks == list.slots.size()) {
        list.slots.clear();
        list.blanks = 0;
    }
}

void Animation::Play() {
    EnsureStage();
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;  // only active objects play
    playing = true;
    elapsed = 0.0;
    playFrame = Time::frameCount;
}

float Animation::normalizedTime() const {
    if (length <= 0.0) return playing ? 0.0f : 1.0f;
    return static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0));
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Step() {
    if (playFrame != Time::frameCount) {
        elapsed += unscaledTime ? Time::preciseUnscaledDeltaTime : Time::preciseDeltaTime;
    } else if (length > 0.0) {
        return;  // a clip started in this frame counts from the next one
    }
    if (elapsed + kEpsilon < length) return;
    elapsed = std::max(elapsed, length);
    playing = false;
    Engine::Guard(gameObject()->name, [&] { endEvent(); });
}

void Animation::StepAll() {
    // End events may show, hide or create objects: walk a snapshot and skip what has gone meanwhile.
    std::vector<std::pair<Animation*, std::weak_ptr<const void>>> snapshot;
    for (Animation* a : Registry().slots)
        if (a && a->playing) snapshot.emplace_back(a, a->LifeToken());
    std::sort(snapshot.begin(), snapshot.end(),
              [](const auto& x, const auto& y) { return x.first->creationIndex() < y.first->creationIndex(); });
    for (auto& [a, life] : snapshot)
        if (IsAlive(life) && !a->isDestroyed() && a->playing) a->Step();
}

void Animation::ResetForTests() {
    for (Animation* a : Registry().slots)
        if (a) a->playing = false;
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Animation", Platform::ProcessState::Order::Platform, &Platform::Animation::ResetForTests};
}  // namespace
