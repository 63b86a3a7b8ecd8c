#include "platform/material.h"

#include <cmath>

#include "platform/json.h"

#include "platform/log.h"

namespace Platform {
namespace {

constexpr const char* kBaseColor = "_Color";
constexpr const char* kEmissionColor = "_EmissionColor";

bool ReadColor(const Platform::Json& value, Color& out) {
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

bool Material::HasColor(const std::string& property) const {
    return property == kBaseColor || property == kEmissionColor || otherColors.count(property) > 0;
}

MaterialLook Material::Look(const std::string& name) const {
    if (!name.empty())
        if (const auto it = looks.find(name); it != looks.end()) return it->second;
    return MaterialLook{color, texture, tiling};
}

Color Material::GetColor(const std::string& property) const {
    if (property == kBaseColor) return color;
    if (property == kEmissionColor) return emissionColor;
    const auto it = otherColors.find(property);
    return it == otherColors.end() ? Color() : it->second;
}

std::optional<Material> Material::Parse(std::string_view text, const std::string& origin) {
    const Platform::Json doc = Platform::Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("material " + origin + " is not a JSON object");
        return std::nullopt;
    }
    Material material;
    // The members of a look, at the top level or inside "looks"; `where` names the member for errors.
    const auto readLook = [&](const Platform::Json& object, const std::string& where, MaterialLook& look) {
        if (const auto it = object.find("color"); it != object.end() && !ReadColor(*it, look.color))
            Log::Error("material " + origin + ": \"" + where + "color\" is not a colour of 3 or 4 numbers");
        if (const auto it = object.find("texture"); it != object.end()) {
            if (it->is_string())
                look.texture = it->get<std::string>();
            else
                Log::Error("material " + origin + ": \"" + where + "texture\" is not a string");
        }
        if (const auto it = object.find("tiling"); it != object.end()) {
            if (it->is_number() && it->get<float>() >= 0.0f && std::isfinite(it->get<float>()))
                look.tiling = it->get<float>();
            else
                Log::Error("material " + origin + ": \"" + where + "tiling\" is not a number of 0 or more");
        }
    };
    MaterialLook base;
    readLook(doc, "", base);
    material.color = base.color;
    material.texture = base.texture;
    material.tiling = base.tiling;
    const auto color = [&](const char* member, const char* property) {
        const auto it = doc.find(member);
        if (it == doc.end()) return;
        Color value;
        if (ReadColor(*it, value))
            material.SetColor(property, value);
        else
            Log::Error("material " + origin + ": \"" + member + "\" is not a colour of 3 or 4 numbers");
    };
    color("emission", kEmissionColor);
    color("cardColor", "_CardColor");
    if (const auto it = doc.find("looks"); it != doc.end()) {
        if (!it->is_object()) {
            Log::Error("material " + origin + ": \"looks\" is not an object of named looks");
        } else {
            for (const auto& [name, value] : it->items()) {
                if (!value.is_object()) {
                    Log::Error("material " + origin + ": the look \"" + name + "\" is not an object");
                    continue;
                }
                MaterialLook look;
                readLook(value, "looks." + name + ".", look);
                material.looks[name] = look;
            }
        }
    }
    return material;
}

}  // namespace Platform
