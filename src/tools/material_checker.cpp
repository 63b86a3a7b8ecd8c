#include "tools/material_checker.h"

#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "tools/asset_folder.h"

using nlohmann::json;

namespace Tools {

void MaterialChecker::CheckRoom(AssetFolder& folder, const std::string& resource, const std::string& namedBy) {
    const std::string file = folder.FileOf(resource);
    if (Platform::Resources::KindOf(resource) != Platform::AssetKind::Material) {
        if (const auto why = folder.WhyUnreadable(resource))
            folder.Add(why->first, "", "cannot be read: " + why->second + " (the room of " + namedBy + ")");
        else
            folder.Add(file, "", "is missing: no .mat file for the room of " + namedBy);
        return;
    }
    const json doc = json::parse(AssetFolder::ReadFile(folder.root() / file), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        folder.Add(file, "", "is not a JSON object");
        return;
    }
    for (const char* member : {"color", "emission"}) {
        const auto it = doc.find(member);
        if (member == std::string("color") && it == doc.end()) {
            folder.Add(file, "", "has no \"color\"");
            continue;
        }
        if (it == doc.end()) continue;
        bool ok = it->is_array() && (it->size() == 3 || it->size() == 4);
        if (ok)
            for (const auto& c : *it) ok = ok && c.is_number();
        if (!ok) folder.Add(file, member, "is not a colour of 3 or 4 numbers");
    }
    if (const auto it = doc.find("texture"); it != doc.end()) {
        if (!it->is_string())
            folder.Add(file, "texture", "is not a string");
        else if (Platform::Resources::KindOf(it->get<std::string>()) != Platform::AssetKind::Picture)
            folder.Add(file, "texture", "names " + AssetFolder::Quote(it->get<std::string>()) + ", which is not a picture");
    }
}


void MaterialChecker::CheckPictures(AssetFolder& folder, const std::map<std::string, std::string>& pictures) {
    for (const auto& [sprite, user] : pictures) {
        if (Platform::Resources::KindOf(sprite) != Platform::AssetKind::Picture) {
            if (const auto why = folder.WhyUnreadable(sprite))
                folder.Add(why->first, "", "cannot be read: " + why->second + " (" + user + " shows it)");
            else
                folder.Add(sprite + ".png", "", "is missing: " + user + " shows it");
        } else if (!Platform::Resources::LoadTexture(sprite)) {
            folder.Add(sprite + ".png", "", "cannot be decoded as a PNG picture: " + user + " shows it");
        }
    }
}

}  // namespace Tools
