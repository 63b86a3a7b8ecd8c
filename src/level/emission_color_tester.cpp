#include "level/emission_color_tester.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

Platform::Color EmissionColorTester::CurrentColor() const {
    return Platform::Color::HSVToRGB(hue, saturation, value);
}

void EmissionColorTester::OnMouseDown() {
    auto* renderer = GetComponent<Platform::MeshRenderer>();
    if (!renderer) {
        Platform::Log::Error("EmissionColorTester on " + gameObject()->name + ": the object has no MeshRenderer");
        return;
    }
    const Platform::Color c = CurrentColor();
    renderer->material().SetColor("_EmissionColor", c);
    Platform::Log::Info("EmissionColorTester " + gameObject()->name + ": hue " + Number(hue) + " saturation " +
                        Number(saturation) + " value " + Number(value) + " -> (" + Number(c.r) + ", " +
                        Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")");
    if (hueStep != 0.0f) {
        hue += hueStep;
        hue -= std::floor(hue);  // keep it in 0..1 so the logged numbers stay readable
    }
}
