#pragma once
// The game's scenes, built in code and registered by name.
#include <array>

namespace Scenes {

// The game's scenes by name: the world map, where every run starts, and a level.
inline constexpr std::array<const char*, 2> kSceneNames = {"MainMenu", "StartSpace"};

// Registers every scene of kSceneNames with the scene manager.
void RegisterAll();

}  // namespace Scenes
