#include "platform/haptics.h"

#include <algorithm>
#include <utility>

#include "platform/process_state.h"

namespace Platform {
namespace {

struct State {
    Haptics::Motor motor;
    std::vector<Haptics::Pattern> asked;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void Haptics::SetMotor(Motor motor) { Shared().motor = std::move(motor); }

void Haptics::Vibrate(const Pattern& pattern) {
    const bool sound = std::any_of(pattern.begin(), pattern.end(), [](int ms) { return ms > 0; });
    const bool valid = std::none_of(pattern.begin(), pattern.end(), [](int ms) { return ms < 0; });
    if (!sound || !valid) return;
    Shared().asked.push_back(pattern);
    if (Shared().motor) Shared().motor(pattern);
}

std::vector<Haptics::Pattern> Haptics::TakeAsked() { return std::exchange(Shared().asked, {}); }

void Haptics::ResetForTests() { Shared() = State{}; }

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Haptics", Platform::ProcessState::Order::Platform,
                                                   &Platform::Haptics::ResetForTests};
}  // namespace
