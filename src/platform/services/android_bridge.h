#pragma once
// Stand-in for the engine's bridge to the Android side: read a static field of an Android-side class,
// call a static method without arguments. Android-side objects come back as opaque handles; a handle
// that names nothing is "none". The simulated Android side knows the engine's player class (its
// "currentActivity") and the Pangolin native ad manager's accessor; other stand-ins may add theirs.
// Every look-up is counted, so callers that promise to look a thing up once can be checked.
// Main thread only, like the real bridge's callers here.
#include <cstdint>
#include <functional>
#include <string>

namespace Platform::Services {

struct AndroidObject {
    int64_t id = 0;  // 0: none
    explicit operator bool() const { return id != 0; }
    bool operator==(const AndroidObject&) const = default;
};

class AndroidBridge {
public:
    // The engine's Android player class and its static field holding the running activity.
    static inline const std::string kPlayerClass = "org.quizrun.platform.GameActivity";
    static inline const std::string kCurrentActivityField = "currentActivity";

    // Reads a static field; none (with an error line) when the class has no such field.
    static AndroidObject GetStaticField(const std::string& className, const std::string& fieldName);
    // Calls a static method without arguments; none (with an error line) when there is no such method.
    static AndroidObject CallStatic(const std::string& className, const std::string& methodName);

    // The simulated Android side.
    static AndroidObject NewObject(const std::string& description);
    // The Android side forgets an object once the engine lets go of it (its handle then names nothing).
    static void Release(AndroidObject object);
    static std::string Describe(AndroidObject object);  // "" for none or an unknown handle
    static void SetStaticMethod(const std::string& className, const std::string& methodName,
                                std::function<AndroidObject()> method);

    // Look-ups since the last reset.
    static int64_t StaticFieldReads();
    static int64_t StaticCalls();

    // Back to the Android side as it starts: the player's activity and the SDKs' accessors, no counts.
    static void ResetForTests();
};

}  // namespace Platform::Services
