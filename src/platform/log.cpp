#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include "platform/process_state.h"

namespace Platform {
namespace {

// Keeps at most this many lines for the driver; a run that never asks for them must not grow forever.
constexpr size_t kMaxCapturedLines = 100000;

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<LogLine>& Captured() {
    static std::vector<LogLine> lines;
    return lines;
}
bool echoEnabled = true;

void Write(LogLevel level, const std::string& text) {
    std::lock_guard<std::mutex> lock(LogMutex());
    if (echoEnabled) {
        std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]", text.c_str());
    }
    auto& lines = Captured();
    if (lines.size() >= kMaxCapturedLines) lines.erase(lines.begin(), lines.begin() + lines.size() / 2);
    lines.push_back({level, text});
}

}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::TakeCaptured() {
    std::lock_guard<std::mutex> lock(LogMutex());
    std::vector<LogLine> out;
    out.swap(Captured());
    return out;
}

std::vector<LogLine> Log::PeekCaptured() {
    std::lock_guard<std::mutex> lock(LogMutex());
    return Captured();
}

void Log::SetEcho(bool echo) {
    std::lock_guard<std::mutex> lock(LogMutex());
    echoEnabled = echo;
}

void Log::ResetForTests() {
    std::lock_guard<std::mutex> lock(LogMutex());
    Captured().clear();
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Log", Platform::ProcessState::Order::Platform, &Platform::Log::ResetForTests};
}  // namespace
