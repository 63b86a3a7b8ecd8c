/*
 * Drives values toward their targets over time: one process-wide list holds the tweens, each
 * either writing to a transform or passing a number to a step callback. Move, Scale and Float
 * append an entry and return a reference for chained settings. StepAll, run once per frame,
 * advances the entries, applies eased values through ApplyAt and ends them through Finish. Ending
 * or killing a tween just marks it finished; StepAll erases it after its walks, so callbacks may
 * create or kill tweens in the middle of a step.
 */
#include "platform/tween.h"

#include <cmath>
#include <list>

#include "platform/check.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

// A list keeps references stable while callbacks create further tweens.
std::list<Tween>& All() {
    static std::list<Tween> tweens;
    return tweens;
}
// Starts at 1, which leaves 0 to the refused tween, so killing that one by id matches nothing in
// the list.
uint64_t nextId = 1;
// As for delayed calls: a tween ends in the first frame whose time reaches its length within this margin,
// so that a length given in single precision (0.4f) still ends after 24 frames of 1/60 s.
constexpr double kEndTolerance = 1e-6;

bool Tweenable(const Transform* target, const char* kind) {
    if (!target) {
        Check::Failed("tween", std::string(kind) + " of no transform");
        return false;
    }
    if (target->gameObject()->isDestroyRequested()) {
        Check::Failed(target->Path(), std::string(kind) + " tween of an object being destroyed");
        return false;
    }
    return true;
}

}  // namespace

// The shared object lives outside the list, so StepAll never reaches it. It is rebuilt on each
// call, which drops settings chained onto an earlier refusal.
Tween& Tweens::Refused() {
    static Tween refused;
    refused = Tween();
    refused.finished = true;
    return refused;
}

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    // The OutExpo formula gives 1 - 2^-10, about 0.999, at t = 1, so the end is returned outright;
    // at t = 0.1 it is already 0.5.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    }
    return t;
}

void Tween::Kill(bool complete) { Tweens::Kill(tweenId, complete); }

Tween& Tweens::Move(Transform* target, const glm::vec3& worldPosition, double duration) {
    if (!Tweenable(target, "move")) return Refused();
    // Two overlapping moves of one transform must not both complete: the new one replaces the old.
    for (auto& t : All())
        if (!t.finished && t.kind == Tween::Kind::Move && t.target == target) t.finished = true;
    Tween& t = All().emplace_back();
    t.kind = Tween::Kind::Move;
    t.target = target;
    // StepAll tests this token before touching the raw pointer, which may dangle once the object
    // is destroyed.
    t.targetLife = target->gameObject()->LifeToken();
    t.fromVec = target->position();
    t.toVec = worldPosition;
    t.duration = duration;
    t.createdFrame = Time::frameCount;
    t.tweenId = nextId++;
    return t;
}

Tween& Tweens::Scale(Transform* target, const glm::vec3& localScale, double duration) {
    if (!Tweenable(target, "scale")) return Refused();
    // Running scale tweens of the same transform are left alone, unlike in Move; where two
    // overlap, the one later in the list writes last.
    Tween& t = All().emplace_back();
    t.kind = Tween::Kind::Scale;
    t.target = target;
    t.targetLife = target->gameObject()->LifeToken();
    t.fromVec = target->localScale;
    t.toVec = localScale;
    t.duration = duration;
    t.createdFrame = Time::frameCount;
    t.tweenId = nextId++;
    return t;
}

Tween& Tweens::Float(float from, float to, double duration) {
    Tween& t = All().emplace_back();
    t.kind = Tween::Kind::Float;
    t.fromValue = from;
    t.toValue = to;
    t.duration = duration;
    t.createdFrame = Time::frameCount;
    t.tweenId = nextId++;
    return t;
}

void Tweens::ApplyAt(Tween& t, float progress) {
    const float f = Evaluate(t.ease, progress);
    switch (t.kind) {
        case Tween::Kind::Move:
            t.target->SetPosition(t.fromVec + (t.toVec - t.fromVec) * f);
            if (t.lookAt) t.target->LookAt(t.lookTarget);
            break;
        case Tween::Kind::Scale:
            t.target->localScale = t.fromVec + (t.toVec - t.fromVec) * f;
            break;
        case Tween::Kind::Float: {
            // The end value is handed over as given, since from + (to - from) can miss it by
            // rounding.
            const float value = progress >= 1.0f ? t.toValue : t.fromValue + (t.toValue - t.fromValue) * f;
            Callback<float> step = t.step;
            Engine::Guard("tween step on " + step.Where(), [&] { step(value); });
            break;
        }
    }
}

void Tweens::Finish(Tween& t, bool runCompletion) {
    // Set before the callback runs, so completion code already sees the tween as inactive and a
    // Kill of it from there does nothing.
    t.finished = true;
    if (!runCompletion) return;
    Callback<> done = t.completion;
    if (done) Engine::Guard("tween completion on " + done.Where(), [&] { done(); });
}

bool Tweens::IsActive(uint64_t id) {
    for (auto& t : All())
        if (t.tweenId == id) return !t.finished;
    return false;
}

void Tweens::Kill(uint64_t id, bool complete) {
    for (auto& t : All()) {
        if (t.tweenId != id || t.finished) continue;
        // A number tween has no target and may take its last step regardless; a transform tween
        // does so just while its object lives.
        if (complete && (!t.target || !t.targetLife.expired())) ApplyAt(t, 1.0f);
        Finish(t, complete);
    }
}

void Tweens::KillAll(Transform* target) {
    for (auto& t : All())
        if (t.target == target) t.finished = true;
}

bool Tweens::IsMoving(const Transform* target) {
    for (const auto& t : All())
        if (!t.finished && t.kind == Tween::Kind::Move && t.target == target) return true;
    return false;
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (auto& t : All())
        if (!t.finished) ++n;
    return n;
}

void Tweens::StepAll() {
    auto& all = All();
    // Tweens created by callbacks during this walk are appended after `last` and wait for the next
    // frame, except zero-length ones, which end in the frame they were made.
    if (all.empty()) return;
    auto last = std::prev(all.end());
    for (auto it = all.begin();; ++it) {
        Tween& t = *it;
        const bool isLast = it == last;
        if (!t.finished) {
            if (t.target && t.targetLife.expired()) {
                t.finished = true;  // its object is gone
            } else if (t.duration <= 0.0) {
                ApplyAt(t, 1.0f);
                Finish(t, true);
            } else if (t.createdFrame < Time::frameCount) {
                t.elapsed += t.unscaled ? Time::preciseUnscaledDeltaTime : Time::preciseDeltaTime;
                const double progress = t.elapsed / t.duration;
                if (t.elapsed >= t.duration - kEndTolerance) {
                    ApplyAt(t, 1.0f);
                    // The callback of the last step may have killed the tween; the check keeps the
                    // completion from running a second time or against that kill.
                    if (!t.finished) Finish(t, true);
                } else {
                    ApplyAt(t, static_cast<float>(progress));
                }
            }
        }
        if (isLast) break;
    }
    // Zero-length tweens made by the callbacks above still end in this frame.
    for (auto it = std::next(last); it != all.end(); ++it) {
        Tween& t = *it;
        if (!t.finished && t.duration <= 0.0 && !(t.target && t.targetLife.expired())) {
            ApplyAt(t, 1.0f);
            Finish(t, true);
        }
    }
    // Erasing waits until both walks are done, because a callback may finish an entry that an
    // iterator or a caller's reference still points to.
    std::erase_if(all, [](const Tween& t) { return t.finished; });
}

void Tweens::ResetForTests() {
    // The id counter runs on, so an id kept from before the reset matches no later tween.
    All().clear();
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Tweens", Platform::ProcessState::Order::Platform, &Platform::Tweens::ResetForTests};
}  // namespace
