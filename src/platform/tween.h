#pragma once
// Tweens: move a transform to a position (optionally turning its forward axis toward a point), scale it
// to a size, or run a number from a to b with a per-step callback. They run on scaled time unless marked
// unscaled, count from the frame after the one that created them, and call their completion once. A new
// move of a transform that is already moving kills the running move without its completion. A tween of
// duration 0 reaches its end value in the frame it was created (one step with the end value, then its
// completion). A tween whose transform is destroyed ends silently; asking for a tween of an object
// that is being destroyed is refused with an error line.
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "platform/callback.h"

namespace Platform {

class Transform;

enum class Ease { Linear, OutExpo };

// f(t) of an ease, t in 0..1; OutExpo is 1 - 2^(-10 t), exactly 1 at t = 1.
float Evaluate(Ease ease, float t);

class Tween {
public:
    Tween& SetEase(Ease e) { ease = e; return *this; }
    Tween& SetUnscaled(bool on = true) { unscaled = on; return *this; }
    Tween& SetLookAt(const glm::vec3& worldTarget) { lookAt = true; lookTarget = worldTarget; return *this; }

    template <class T>
    Tween& OnComplete(T* receiver, void (T::*method)()) {
        completion = Callback<>::Of(receiver, method);
        return *this;
    }
    Tween& OnComplete(Callback<> call) { completion = std::move(call); return *this; }

    template <class T>
    Tween& OnStep(T* receiver, void (T::*method)(float)) {
        step = Callback<float>::Of(receiver, method);
        return *this;
    }
    Tween& OnStep(Callback<float> call) { step = std::move(call); return *this; }

    // Ends the tween now, without its completion (or with it, when `complete` is true).
    void Kill(bool complete = false);
    bool IsActive() const { return !finished; }
    uint64_t id() const { return tweenId; }

private:
    friend class Tweens;
    enum class Kind { Move, Scale, Float };

    Kind kind = Kind::Float;
    uint64_t tweenId = 0;
    Transform* target = nullptr;
    std::weak_ptr<const void> targetLife;
    glm::vec3 fromVec{0.0f}, toVec{0.0f};
    float fromValue = 0, toValue = 0;
    double duration = 0;
    double elapsed = 0;
    int64_t createdFrame = 0;
    Ease ease = Ease::OutExpo;
    bool unscaled = false;
    bool lookAt = false;
    glm::vec3 lookTarget{0.0f};
    bool finished = false;
    bool killRequested = false;
    bool completeOnKill = false;
    Callback<> completion;
    Callback<float> step;
};

class Tweens {
public:
    // The returned reference is valid until the end of the frame's tween step; keep id() to refer to the
    // tween later.
    static Tween& Move(Transform* target, const glm::vec3& worldPosition, double duration);
    static Tween& Scale(Transform* target, const glm::vec3& localScale, double duration);
    static Tween& Float(float from, float to, double duration);

    static bool IsActive(uint64_t id);
    static void Kill(uint64_t id, bool complete = false);
    // Kills every tween of this transform (without completions).
    static void KillAll(Transform* target);
    static size_t ActiveCount();
    // Whether a running move tween drives the transform's position.
    static bool IsMoving(const Transform* target);

    // Step 6 of a frame.
    static void StepAll();
    static void ResetForTests();

private:
    // What a refused request gets: a tween that has already ended, with id 0, that never runs.
    static Tween& Refused();
    static void ApplyAt(Tween& t, float progress);
    static void Finish(Tween& t, bool runCompletion);
};

}  // namespace Platform
