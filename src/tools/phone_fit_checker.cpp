#include "tools/phone_fit_checker.h"

#include <algorithm>
#include <cmath>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/screen.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "platform/toggle.h"

namespace Tools {
namespace {

// A control a player can press: a button, or a toggle that takes presses (page dots only show the page).
const Platform::Selectable* ControlOn(const Platform::GameObject* object) {
    if (const auto* button = object->GetComponent<Platform::Button>()) return button;
    if (const auto* toggle = object->GetComponent<Platform::Toggle>(); toggle && toggle->interactable) return toggle;
    return nullptr;
}

std::string Units(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string Css(float canvasUnits) {
    const float css = canvasUnits / 3.0f;
    return std::to_string(static_cast<int>(std::lround(css * 10.0f)) / 10) + "." +
           std::to_string(static_cast<int>(std::lround(css * 10.0f)) % 10);
}

// Grows `area` by the rectangles of the pointer-catching widgets under `t` that pass their presses up to
// the control above them (not those under a control of their own).
void AddCatchers(const Platform::Transform* t, Platform::Rect& area) {
    for (const Platform::Transform* child : t->Children()) {
        const Platform::GameObject* object = child->gameObject();
        if (ControlOn(object)) continue;
        const Platform::UIFrame frame = Platform::RectTransform::FrameOf(child);
        for (const auto& c : object->Components())
            if (const auto* graphic = dynamic_cast<const Platform::Graphic*>(c.get()); graphic && graphic->raycastTarget) {
                const Platform::Rect r = frame.CanvasRect();
                area = Platform::Rect::MinMax(std::min(area.xMin(), r.xMin()), std::min(area.yMin(), r.yMin()),
                                              std::max(area.xMax(), r.xMax()), std::max(area.yMax(), r.yMax()));
                break;
            }
        AddCatchers(child, area);
    }
}

void InspectObject(const Platform::Transform* t, const std::string& scene, std::vector<ContentProblem>& problems) {
    const Platform::GameObject* object = t->gameObject();
    const Platform::UIFrame frame = Platform::RectTransform::FrameOf(t);
    if (frame.canvas) {
        // At rest: in the object's own units, whatever scale it shows at for a while.
        const glm::vec2 scale = glm::max(glm::abs(frame.scale), glm::vec2(1e-6f));
        if (ControlOn(object)) {
            Platform::Rect area = frame.CanvasRect();
            AddCatchers(t, area);
            area = Platform::Rect(area.x / scale.x, area.y / scale.y, area.width / scale.x, area.height / scale.y);
            if (area.width + 0.5f < PhoneFitChecker::kLeastHitSide || area.height + 0.5f < PhoneFitChecker::kLeastHitSide)
                problems.push_back({scene, t->Path(),
                                    "the control catches presses over " + Units(area.width) + " x " + Units(area.height) +
                                        " units (" + Css(area.width) + " x " + Css(area.height) +
                                        " CSS px at 360 px wide), less than 44 x 44 CSS px"});
        }
        if (const auto* label = object->GetComponent<Platform::Text>()) {
            const float size = static_cast<float>(label->fontSize());
            if (size + 0.5f < PhoneFitChecker::kLeastTextSize)
                problems.push_back({scene, t->Path(),
                                    "the label's text is " + Units(size) + " units (" + Css(size) +
                                        " CSS px at 360 px wide), less than 12 CSS px"});
        }
    }
    if (const auto* digit = object->GetComponent<Platform::MeshRenderer>();
        digit && digit->shape == Platform::PrimitiveShape::DigitGlyph && Platform::Camera::main() && Platform::Screen::width > 0) {
        // A glyph is a unit high in its own space; in canvas units of a screen 1080 units wide.
        const Platform::Camera* camera = Platform::Camera::main();
        const glm::mat4 world = t->localToWorldMatrix();
        const glm::vec3 top(world * glm::vec4(0, 0.5f, 0, 1)), bottom(world * glm::vec4(0, -0.5f, 0, 1));
        if (camera->InFront(top) && camera->InFront(bottom)) {
            const float height = glm::length(camera->Project(top) - camera->Project(bottom)) * 1080.0f /
                                 static_cast<float>(Platform::Screen::width);
            if (height + 0.5f < PhoneFitChecker::kLeastTextSize)
                problems.push_back({scene, t->Path(),
                                    "the digit shows " + Units(height) + " units tall on the screen (" + Css(height) +
                                        " CSS px at 360 px wide), less than 12 CSS px"});
        }
    }
    for (const Platform::Transform* child : t->Children()) InspectObject(child, scene, problems);
}

}  // namespace

void PhoneFitChecker::Inspect(const Platform::Transform* root, const std::string& scene, std::vector<ContentProblem>& problems) {
    if (root) InspectObject(root, scene, problems);
}

}  // namespace Tools
