#include "platform/delayed_calls.h"

#include <vector>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

struct PendingCall {
    Callback<> call;
    double delay;
    double elapsed = 0.0;
    int64_t scheduledFrame;
    bool done = false;
};

std::vector<PendingCall>& Calls() {
    static std::vector<PendingCall> calls;
    return calls;
}

constexpr double kDueTolerance = 1e-6;

}  // namespace

void DelayedCalls::Schedule(Callback<> call, double delaySeconds) {
    Calls().push_back({std::move(call), delaySeconds, 0.0, Time::frameCount});
}

size_t DelayedCalls::PendingCount() {
    size_t n = 0;
    for (auto& c : Calls())
        if (!c.done && c.call.ReceiverAlive()) ++n;
    return n;
}

void DelayedCalls::RunDue() {
    auto& calls = Calls();
    // A call may schedule further calls: walk by index over the entries present now; the new ones wait
    // for the next frame (they were scheduled in this one).
    const size_t count = calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls[i].done) continue;
        if (!calls[i].call.ReceiverAlive()) {
            calls[i].done = true;
            continue;
        }
        if (calls[i].scheduledFrame >= Time::frameCount) continue;
        calls[i].elapsed += Time::preciseDeltaTime;
        if (calls[i].elapsed + kDueTolerance < calls[i].delay) continue;
        calls[i].done = true;
        Callback<> call = calls[i].call;  // the vector may grow while it runs
        Engine::Guard("delayed call on " + call.Where(), [&] { call(); });
    }
    std::erase_if(calls, [](const PendingCall& c) { return c.done; });
}

void DelayedCalls::ResetForTests() { Calls().clear(); }

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"DelayedCalls", Platform::ProcessState::Order::Platform, &Platform::DelayedCalls::ResetForTests};
}  // namespace
