#pragma once
// Room materials and pictures: each world's material must be a JSON object with a colour of 3 or 4
// numbers (an emission too, where given) and a texture that is a picture; every picture a built scene
// names must be there and decode.
#include <map>
#include <string>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class AssetFolder;

class MaterialChecker {
public:
    // The material at `resource` (".mat"), which `namedBy` asks for.
    static void CheckRoom(AssetFolder& folder, const std::string& resource, const std::string& namedBy);
    // Pictures by resource path, each with the scene object that shows it ("MainMenu Canvas/Title").
    static void CheckPictures(AssetFolder& folder, const std::map<std::string, std::string>& pictures);
};

}  // namespace Tools
