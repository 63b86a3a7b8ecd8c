#pragma once
// The menu's world pager "slidePage": a carousel of world cards with its page dots. One card per world
// of the world list, "World<w>", plus the two extra cards "WorldExtra0" and "WorldExtra1" that stand in
// the carousel's wrap-around; in scene order the extra cards come first, so child p + 2 is world p.
//
// Card "World<w>": a WorldInfo; its picture "Image" (at 0.8, the pager grows the centred one) holds the
// title, the level buttons, the gold and silver requirement groups (group / row / label) and the lock
// "Lock" with its opening animation "lock" and the closed lock "Image". World w holds the level buttons
// "Level<3w+1>" to "Level<3w+3>", world 0 the tutorial "Level0" before them; buttons start hidden, the
// card shows them when it is centred and open.
class SlidePage;

namespace Platform {
class GameObject;
}

namespace Scenes {

// Builds the pager under `canvas`. Its components are created after every card's and level button's,
// so the cards see DataManager::newLock before the pager's activation takes it.
SlidePage* BuildWorldPager(Platform::GameObject* canvas);

}  // namespace Scenes
