#pragma once
// Checks at the engine's boundaries, where a misuse would otherwise pass unnoticed (a parent that makes a
// cycle, a sibling index out of range, a tween of a destroyed object, an object created while the engine
// shuts down):
//
//   ENGINE_CHECK(index >= 0 && index < count, Describe(), "sibling index " + std::to_string(index) + " out of range");
//
// A failed check logs an error line "<object path>: <what>" and returns from the calling function (with a
// value: ENGINE_CHECK_OR), in every build. A build with QUIZRUN_STOP_ON_CHECK (the debug preset) then also
// stops the program, so the misuse is caught where it happens; the sanitizer builds log and return like a
// release build, so the tests of each refused misuse run there too.
#include <string>

namespace Platform {

class Check {
public:
#ifdef QUIZRUN_STOP_ON_CHECK
    static constexpr bool stops = true;
#else
    static constexpr bool stops = false;
#endif

    // Logs the failure (and stops the program where checks stop).
    static void Failed(const std::string& where, const std::string& what);
};

}  // namespace Platform

#define ENGINE_CHECK_OR(condition, where, what, value)     \
    do {                                                   \
        if (!(condition)) {                                \
            ::Platform::Check::Failed((where), (what));    \
            return value;                                  \
        }                                                  \
    } while (false)

#define ENGINE_CHECK(condition, where, what) ENGINE_CHECK_OR(condition, where, what, )
