#pragma once
// The platform log: information and error lines. Every line goes to standard error (the browser
// console on the web) and is also kept for the automation driver, which takes them in order.
#include <string>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text);
    static void Error(const std::string& text);

    // Lines written since the last call, oldest first. Safe from any thread.
    static std::vector<LogLine> TakeCaptured();
    // Lines kept so far, without taking them.
    static std::vector<LogLine> PeekCaptured();

    // Whether lines are echoed to standard error (on by default; tests turn it off for quiet runs).
    static void SetEcho(bool echo);

    static void ResetForTests();
};

}  // namespace Platform
