#include "platform/screen.h"

#include <algorithm>
#include "platform/process_state.h"

namespace Platform {

int Screen::width = 1080;
int Screen::height = 1920;
Rect Screen::safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
float Screen::deviceScale = 2.75f;

void Screen::SetResolution(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetPlayArea(int w, int h) {
    SetResolution(w, h);
    if (width > 0) deviceScale = kPhoneScale * static_cast<float>(width) / static_cast<float>(kPhoneWidth);
}

void Screen::ResetForTests() {
    SetResolution(1080, 1920);
    deviceScale = 2.75f;
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Screen", Platform::ProcessState::Order::Platform, &Platform::Screen::ResetForTests};
}  // namespace
