#include "platform/services/android_bridge.h"

#include <map>
#include <utility>

#include "platform/log.h"
#include "platform/services/pangolin_native_ad_manager.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

using Member = std::pair<std::string, std::string>;  // class, field or method

struct AndroidSide {
    bool populated = false;
    std::map<int64_t, std::string> objects;
    std::map<Member, AndroidObject> fields;
    std::map<Member, std::function<AndroidObject()>> methods;
    int64_t fieldReads = 0;
    int64_t calls = 0;
};

// Handles are never reused, also across resets, so a stale handle never names a new object.
int64_t nextHandle = 1;

AndroidSide& Side() {
    static AndroidSide side;
    return side;
}

AndroidObject Create(AndroidSide& side, const std::string& description) {
    AndroidObject object{nextHandle++};
    side.objects[object.id] = description;
    return object;
}

// What the Android side offers as the game starts.
AndroidSide& Populated() {
    AndroidSide& side = Side();
    if (!side.populated) {
        side.populated = true;
        side.fields[{AndroidBridge::kPlayerClass, AndroidBridge::kCurrentActivityField}] =
            Create(side, AndroidBridge::kPlayerClass + " activity");
        side.methods[{PangolinNativeAdManager::kAndroidClass, PangolinNativeAdManager::kAndroidAccessor}] = [] {
            return PangolinNativeAdManager::Get()->AndroidHandle();
        };
    }
    return side;
}

}  // namespace

AndroidObject AndroidBridge::GetStaticField(const std::string& className, const std::string& fieldName) {
    AndroidSide& side = Populated();
    ++side.fieldReads;
    const auto it = side.fields.find({className, fieldName});
    if (it == side.fields.end()) {
        Log::Error("AndroidBridge: no static field " + fieldName + " in " + className);
        return {};
    }
    return it->second;
}

AndroidObject AndroidBridge::CallStatic(const std::string& className, const std::string& methodName) {
    AndroidSide& side = Populated();
    ++side.calls;
    const auto it = side.methods.find({className, methodName});
    if (it == side.methods.end() || !it->second) {
        Log::Error("AndroidBridge: no static method " + methodName + " in " + className);
        return {};
    }
    return it->second();
}

AndroidObject AndroidBridge::NewObject(const std::string& description) { return Create(Populated(), description); }

void AndroidBridge::Release(AndroidObject object) { Side().objects.erase(object.id); }

std::string AndroidBridge::Describe(AndroidObject object) {
    const AndroidSide& side = Populated();
    const auto it = side.objects.find(object.id);
    return it == side.objects.end() ? std::string() : it->second;
}

void AndroidBridge::SetStaticMethod(const std::string& className, const std::string& methodName,
                                    std::function<AndroidObject()> method) {
    Populated().methods[{className, methodName}] = std::move(method);
}

int64_t AndroidBridge::StaticFieldReads() { return Side().fieldReads; }
int64_t AndroidBridge::StaticCalls() { return Side().calls; }

void AndroidBridge::ResetForTests() { Side() = AndroidSide{}; }

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"AndroidBridge", Platform::ProcessState::Order::Services, &Platform::Services::AndroidBridge::ResetForTests};
}  // namespace
