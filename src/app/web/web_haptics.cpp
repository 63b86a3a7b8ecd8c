#include "app/web/web_haptics.h"

#include <emscripten.h>

#include "platform/haptics.h"

namespace {

// A browser without vibration, or one that refuses it (no user gesture yet, a frame without the
// permission), simply does not vibrate.
EM_JS(void, quizrun_vibrate, (const int* pattern, int count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    var ms = [];
    for (var i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
    try { navigator.vibrate(ms); } catch (e) {}
});

}  // namespace

namespace App::Web {

void InstallHaptics() {
    Platform::Haptics::SetMotor([](const Platform::Haptics::Pattern& pattern) {
        quizrun_vibrate(pattern.data(), static_cast<int>(pattern.size()));
    });
}

}  // namespace App::Web
