#pragma once
// The game's scenes, built in code and registered by name.
namespace Scenes {

// Registers "MainMenu" (and, as they arrive, the other scenes) with the scene manager.
void RegisterAll();

}  // namespace Scenes
