#include "scenes/dev_tools.h"

#include "level/emission_color_tester.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/process_state.h"

namespace Scenes {
namespace {

bool enabledFlag = false;

}  // namespace


void DevTools::SetEnabled(bool enabled) { enabledFlag = enabled; }

void DevTools::AddDoorTools(Platform::GameObject* door) {
    if (!enabledFlag || !door) return;
    // The front-ends' click test looks for a collider; a door quad is a unit square in its own space.
    if (!door->GetComponent<Platform::BoxCollider>()) door->AddComponent<Platform::BoxCollider>()->size = {1.0f, 1.0f, 0.1f};
    auto* tester = door->AddComponent<EmissionColorTester>();
    tester->hue = 0.0f;
    tester->saturation = 1.0f;
    tester->value = 1.0f;
    tester->hueStep = 0.05f;
}

void DevTools::ResetForTests() { enabledFlag = false; }

}  // namespace Scenes

namespace {
const Platform::ProcessState::SignUp kProcessState{"DevTools", Platform::ProcessState::Order::Game, &Scenes::DevTools::ResetForTests};
}  // namespace
