#include "platform/material.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace Platform {
namespace {

constexpr const char* kBaseColor = "_Color";
constexpr const char* kEmissionColor = "_EmissionColor";

bool ReadColor(const nlohmann::json& value, Color& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = value[i].get<float>();
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

void Material::SetColor(const std::string& property, Color value) {
    if (property == kBaseColor) {
        color = value;
    } else if (property == kEmissionColor) {
        emissionColor = value;
    } else {
        otherColors[property] = value;
    }
}

Color Material::GetColor(const std::string& property) const {
    if (property == kBaseColor) return color;
    if (property == kEmissionColor) return emissionColor;
    const auto it = otherColors.find(property);
    return it == otherColors.end() ? Color() : it->second;
}

std::optional<Material> Material::Parse(std::string_view text, const std::string& origin) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("material " + origin + " is not a JSON object");
        return std::nullopt;
    }
    Material material;
    const auto color = [&](const char* member, Color& field) {
        const auto it = doc.find(member);
        if (it != doc.end() && !ReadColor(*it, field)) {
            Log::Error("material " + origin + ": \"" + member + "\" is not a colour of 3 or 4 numbers");
        }
    };
    color("color", material.color);
    color("emission", material.emissionColor);
    if (const auto it = doc.find("texture"); it != doc.end()) {
        if (it->is_string()) {
            material.texture = it->get<std::string>();
        } else {
            Log::Error("material " + origin + ": \"texture\" is not a string");
        }
    }
    return material;
}

}  // namespace Platform
