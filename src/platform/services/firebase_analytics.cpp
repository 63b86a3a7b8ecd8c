#include "platform/services/firebase_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/json.h"

#include "platform/log.h"
#include "platform/time.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

// Events kept for a driver that never asks for them are capped, so a long run cannot grow forever.
constexpr size_t kMaxKeptEvents = 100000;

struct State {
    std::mutex mutex;
    // C stdio rather than a stream: streams bring the whole locale machinery into the browser build.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
    std::string filePath;
    std::vector<AnalyticsEvent> kept;
};

State& TheState() {
    static State state;
    return state;
}

void Record(AnalyticsEvent event) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) {
        const std::string line = event.ToJsonLine() + '\n';
        if (std::fwrite(line.data(), 1, line.size(), s.file.get()) != line.size() || std::fflush(s.file.get()) != 0) {
            Log::Error("analytics: could not write to " + s.filePath + "; events are no longer written");
            s.file.reset();
        }
    }
    if (s.kept.size() >= kMaxKeptEvents) s.kept.erase(s.kept.begin(), s.kept.begin() + s.kept.size() / 2);
    s.kept.push_back(std::move(event));
}

}  // namespace

std::string AnalyticsEvent::ToJsonLine() const {
    Platform::Json line;
    line["frame"] = frame;
    line["name"] = name;
    if (param) line["param"] = *param;
    if (value) line["value"] = *value;
    return line.dump(-1, ' ', false, Platform::Json::error_handler_t::replace);
}

void FirebaseAnalytics::LogEvent(const std::string& name) {
    Record({Time::frameCount, name, std::nullopt, std::nullopt});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    Record({Time::frameCount, name, parameterName, parameterValue});
}

void FirebaseAnalytics::SetLogFile(const std::string& path) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file.reset();
    s.filePath = path;
    if (path.empty()) return;
    // The player's own events: a new file is readable and writable by its owner only.
    if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    s.file.reset(std::fopen(path.c_str(), "ab"));
    if (!s.file) Log::Error("analytics: could not open " + path + "; events are not written to a file");
}

std::vector<AnalyticsEvent> FirebaseAnalytics::TakeEvents() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<AnalyticsEvent> out;
    out.swap(s.kept);
    return out;
}

void FirebaseAnalytics::ResetForTests() {
    SetLogFile("");
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.kept.clear();
}

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"FirebaseAnalytics", Platform::ProcessState::Order::Services, &Platform::Services::FirebaseAnalytics::ResetForTests};
}  // namespace
