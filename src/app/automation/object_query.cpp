#include "app/automation/object_query.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/raw_image.h"
#include "platform/rect_transform.h"
#include "platform/selectable.h"
#include "platform/text.h"
#include "platform/toggle.h"

namespace App {
namespace {

// The shape's extent in its own space.
void ShapeBounds(const Platform::MeshRenderer& r, glm::vec3& lo, glm::vec3& hi) {
    lo = glm::vec3(-0.5f);
    hi = glm::vec3(0.5f);
    if (r.shape == Platform::PrimitiveShape::Capsule) lo.y = -1.0f, hi.y = 1.0f;
    if (r.shape == Platform::PrimitiveShape::Quad || r.shape == Platform::PrimitiveShape::DigitGlyph) lo.z = hi.z = 0.0f;
}

// A widget's rectangle, or a solid's bounds projected through the main camera: [x, y, w, h], y up.
std::optional<Platform::Rect> ScreenRectOf(Platform::GameObject* object) {
    const Platform::UIFrame frame = Platform::RectTransform::FrameOf(object->transform());
    if (frame.canvas) return frame.ScreenRect();
    const auto* renderer = object->GetComponent<Platform::MeshRenderer>();
    Platform::Camera* camera = Platform::Camera::main();
    if (!renderer || !camera) return std::nullopt;
    glm::vec3 lo, hi;
    ShapeBounds(*renderer, lo, hi);
    const glm::mat4 model = object->transform()->localToWorldMatrix();
    glm::vec2 min(1e30f), max(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        const glm::vec3 world(model * glm::vec4(local, 1.0f));
        if (!camera->InFront(world)) return std::nullopt;
        const glm::vec2 p = camera->Project(world);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Platform::Rect::MinMax(min.x, min.y, max.x, max.y);
}

Platform::GameObject* FirstNamed(Platform::Transform* t, const std::string& name) {
    for (Platform::Transform* child : t->Children()) {
        if (child->gameObject()->isDestroyRequested()) continue;
        if (child->gameObject()->name == name) return child->gameObject();
        if (auto* found = FirstNamed(child, name)) return found;
    }
    return nullptr;
}

// The first object named `name` in depth-first order that lies below an object named `under`.
Platform::GameObject* FirstNamedUnder(Platform::Transform* t, const std::string& name, const std::string& under,
                                      bool below) {
    for (Platform::Transform* child : t->Children()) {
        Platform::GameObject* object = child->gameObject();
        if (object->isDestroyRequested()) continue;
        if (below && object->name == name) return object;
        if (auto* found = FirstNamedUnder(child, name, under, below || object->name == under)) return found;
    }
    return nullptr;
}

Json Vec3(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
Json Rgba(const Platform::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// The widget fields of an object, where it has the widget.
void WriteWidgetFields(Platform::GameObject* object, Json& out) {
    auto* text = object->GetComponent<Platform::Text>();
    const auto* image = object->GetComponent<Platform::Image>();
    const auto* raw = object->GetComponent<Platform::RawImage>();
    if (text) {
        out["text"] = text->text();
        // As laid out in the label's rectangle: its lines and their extent.
        out["lines"] = text->lines();
        out["textSize"] = Json::array({text->preferredWidth(), text->preferredHeight()});
    }
    if (const auto* selectable = object->GetComponent<Platform::Selectable>())
        out["interactable"] = selectable->interactable;
    if (image) {
        out["fill"] = image->fillAmount();
        out["sprite"] = image->sprite;
    }
    if (image) out["color"] = Rgba(image->color);
    else if (raw) out["color"] = Rgba(raw->color);
    else if (text) out["color"] = Rgba(text->color());
    if (const auto* renderer = object->GetComponent<Platform::MeshRenderer>()) {
        out["color"] = Rgba(renderer->material().color);
        out["emission"] = Rgba(renderer->material().emissionColor);
    }
    if (const auto* toggle = object->GetComponent<Platform::Toggle>()) out["isOn"] = toggle->isOn();
}

}  // namespace

bool ObjectQuery::HasSelector(const Json& command) { return command.contains("path") || command.contains("name"); }

Platform::GameObject* ObjectQuery::Resolve(const Json& command, std::string& error) {
    const auto roots = Platform::Engine::Roots();
    if (command.contains("path")) {
        if (!command["path"].is_string()) {
            error = "path must be a string";
            return nullptr;
        }
        const std::string path = command["path"].get<std::string>();
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (Platform::GameObject* root : roots) {
            if (root->name != first) continue;
            if (slash == std::string::npos) return root;
            if (auto* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
    if (command.contains("name")) {
        if (!command["name"].is_string() || (command.contains("under") && !command["under"].is_string())) {
            error = "name and under must be strings";
            return nullptr;
        }
        const std::string name = command["name"].get<std::string>();
        if (command.contains("under")) {
            const std::string under = command["under"].get<std::string>();
            for (Platform::GameObject* root : roots)
                if (auto* found = FirstNamedUnder(root->transform(), name, under, root->name == under)) return found;
            return nullptr;
        }
        for (Platform::GameObject* root : roots) {
            if (root->name == name) return root;
            if (auto* found = FirstNamed(root->transform(), name)) return found;
        }
        return nullptr;
    }
    error = "give a path, or a name (with an optional under)";
    return nullptr;
}

// The class's own name read off its mangled type name: the last of the length-prefixed names of a plain
// ("9MenuPanel") or nested ("N8Platform5ImageE") name, template arguments left out. Read here rather
// than by the C++ runtime's demangler, which would cost the web page 44 KB for this alone; a name of
// another form comes back as it stands.
std::string ObjectQuery::TypeName(const void*, const std::type_info& type) {
    const std::string mangled = type.name();
    size_t at = mangled.size() > 1 && mangled[0] == 'N' ? 1 : 0;
    std::string last;
    while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at]))) {
        size_t length = 0;
        while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at])))
            length = length * 10 + static_cast<size_t>(mangled[at++] - '0');
        if (length == 0 || length > mangled.size() - at) return mangled;
        last = mangled.substr(at, length);
        at += length;
    }
    return last.empty() ? mangled : last;
}

Json ObjectQuery::Describe(Platform::GameObject* object) {
    Json out;
    out["exists"] = object != nullptr;
    if (!object) return out;
    out["path"] = object->transform()->Path();
    out["activeSelf"] = object->activeSelf();
    out["activeInHierarchy"] = object->activeInHierarchy();
    Json components = Json::array();
    for (const auto& c : object->Components()) components.push_back(TypeName(c.get(), typeid(*c)));
    out["components"] = components;
    Json children = Json::array();
    for (Platform::Transform* child : object->transform()->Children()) children.push_back(child->gameObject()->name);
    out["children"] = children;
    WriteWidgetFields(object, out);
    out["position"] = Vec3(object->transform()->position());
    out["rotation"] = Vec3(glm::degrees(glm::eulerAngles(object->transform()->rotation())));
    if (const auto rect = ScreenRectOf(object)) out["screenRect"] = {rect->x, rect->y, rect->width, rect->height};
    if (const auto* camera = object->GetComponent<Platform::Camera>())
        out["camera"] = {{"fieldOfView", camera->fieldOfView},
                         {"near", camera->nearClipPlane},
                         {"far", camera->farClipPlane},
                         {"background", {camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b,
                                         camera->backgroundColor.a}}};
    out["scale"] = Vec3(object->transform()->localScale);
    out["siblingIndex"] = object->transform()->GetSiblingIndex();
    return out;
}

}  // namespace App
