#pragma once
// What the page fetches after the first frame, as the game waits on it: the map draws with a first font
// of its own texts, and the whole font, which the topics need, comes afterwards with the same size and
// metrics for every character the two share; a level opens only once the whole font, the later pictures
// and its topic file are there. The page keeps the paths still on their way (index.html).
#include <string>

namespace App::LaterFiles {

inline constexpr const char* kFirstFont = "/fonts/first.otf";
inline constexpr const char* kWholeFont = "/fonts/game.otf";

// Makes the whole font the default once it is there (or once it failed to come: then the first one
// stays, said in a line). Called each frame until then.
void TakeWholeFont();

// The scene-load gate: false while a level's files are on their way (the map plays on meanwhile, and a
// tap on a level waits a moment). A file that could not come lets the level open, which then says so.
bool SceneReady(const std::string& scene);

}  // namespace App::LaterFiles
