#pragma once
// The menu scene "MainMenu": the counters and sound buttons, the get-heart, upgrade and how-to-play
// panels, the world pager with one card per world and the two extra cards, the page dots, the level
// buttons, and the kept "MusicControl" object.
namespace Scenes {

void BuildMainMenu();

}  // namespace Scenes
