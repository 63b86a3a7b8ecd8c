#pragma once
// Stand-in for Firebase's start-up: the asynchronous dependency check. The check runs on a worker and
// reports its status to the callback there, on the worker thread; the engine waits for workers between
// frames, so the result is in before the next frame. The status reported is settable (--firebase, the
// driver's "firebase" command); Available unless set otherwise.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

class FirebaseApp {
public:
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback);

    // The status that the next check reports, and every later one until set again.
    static void SetNextStatus(DependencyStatus status);
    static DependencyStatus NextStatus();

    // Names as written on the command line and in driver commands ("Available", "UnavailableOther").
    static std::string_view StatusName(DependencyStatus status);
    static std::optional<DependencyStatus> ParseStatus(std::string_view name);
    static std::vector<std::string> StatusNames();

    static void ResetForTests();
};

}  // namespace Platform::Services
