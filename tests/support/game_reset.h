#pragma once
// A fresh process for each test: every process-wide piece of the game back to a fresh install through
// the one reset that they all sign up to (platform/process_state.h), then the defaults the tests play
// with: no echo of the log to the terminal, English, random seed 0. Fixtures call it before and after
// each test, then set what their test needs.
#include "platform/device_language.h"
#include "platform/log.h"
#include "platform/process_state.h"
#include "platform/random.h"

namespace TestSupport {

inline void FreshProcess() {
    Platform::ProcessState::ResetForTests();
    Platform::Log::SetEcho(false);
    Platform::DeviceLanguage::Set("English");
    Platform::Random::Seed(0);
}

}  // namespace TestSupport
