#include "scenes/dev_tools.h"

#include "level/emission_color_tester.h"
#include "platform/game_object.h"

namespace Scenes {
namespace {

bool enabledFlag = false;

}  // namespace

bool DevTools::Enabled() { return enabledFlag; }

void DevTools::SetEnabled(bool enabled) { enabledFlag = enabled; }

void DevTools::AddDoorTools(Platform::GameObject* door) {
    if (!enabledFlag || !door) return;
    auto* tester = door->AddComponent<EmissionColorTester>();
    tester->hue = 0.0f;
    tester->saturation = 1.0f;
    tester->value = 1.0f;
    tester->hueStep = 0.05f;
}

void DevTools::ResetForTests() { enabledFlag = false; }

}  // namespace Scenes
