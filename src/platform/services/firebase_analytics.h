#pragma once
// Stand-in for Firebase Analytics. Each logged event becomes one JSON line of the log file, when one is
// set ({"frame":N,"name":"...","param":"...","value":"..."}, param and value only when given), and is
// kept for the automation driver. Safe from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Services {

struct AnalyticsEvent {
    int64_t frame = 0;  // the frame in which it was logged
    std::string name;
    std::optional<std::string> param;
    std::optional<std::string> value;

    // The event as one line of the log file, without the line break.
    std::string ToJsonLine() const;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class FirebaseAnalytics {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue);

    // Appends the events from now on to this file (created when missing); an empty path writes none.
    static void SetLogFile(const std::string& path);

    // The events logged since the last call, oldest first.
    static std::vector<AnalyticsEvent> TakeEvents();

    // No file, nothing kept.
    static void ResetForTests();
};

}  // namespace Platform::Services
