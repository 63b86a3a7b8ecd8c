#pragma once
// The level scene "StartSpace": a square room seen from above and behind, four coloured doors, the
// runner, the remaining-topic counter, the HUD and every panel of a level.
//
// Doors: "door1" up (+z, the far wall), "door2" right (+x), "door3" down (-z, the near wall), "door4"
// left (-x), so `color`, `noDoors` and `result` speak of the same door by the same digit. Each door has
// one decoration child per colour code, a distinct symbol per code, then its frame.
#include <cstdint>
#include <string>

namespace Scenes {

// Builds the scene for DataManager.level, or, when that level is not in the level list or its topic
// list is missing or empty, builds nothing, writes an error line and goes back to "MainMenu".
void BuildStartSpace();

// Why `level` cannot be played: not in the level list, or its topic list missing or empty. Empty when
// it can be played.
std::string LevelProblem(int32_t level);

}  // namespace Scenes
