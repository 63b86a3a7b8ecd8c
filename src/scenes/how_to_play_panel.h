#pragma once
// The menu's "How to play" panel "panelHowToPlay" (hidden) and its opener "btnHowToPlay": five pages of
// pictures and text in a horizontal scroll view that snaps to its pages, with page dots, and a close
// button "btnClose". The last page shows each door colour beside its name with the level's symbol for
// it, for players who cannot tell the colours apart.
class SlidePage;

namespace Platform {
class GameObject;
}

namespace Scenes {

// Builds the opener and the panel under `canvas`; the panel holds the pager's input while it is open.
void BuildHowToPlay(Platform::GameObject* canvas, SlidePage* slidePage);

}  // namespace Scenes
