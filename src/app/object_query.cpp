#include "app/object_query.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/raw_image.h"
#include "platform/selectable.h"
#include "platform/text.h"
#include "platform/toggle.h"

namespace App {
namespace {

std::vector<ObjectQuery::FieldWriter>& Writers() {
    static std::vector<ObjectQuery::FieldWriter> writers;
    return writers;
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

std::string ObjectQuery::TypeName(const void*, const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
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
    for (const auto& writer : Writers()) writer(object, out);
    out["position"] = Vec3(object->transform()->position());
    out["scale"] = Vec3(object->transform()->localScale);
    out["siblingIndex"] = object->transform()->GetSiblingIndex();
    return out;
}

void ObjectQuery::AddFieldWriter(FieldWriter writer) { Writers().push_back(std::move(writer)); }

}  // namespace App
