#pragma once
// Opens and closes the menu's "How to play" panel. While the panel is open the world pager takes no
// swipes and no level clicks, as with the menu's other panels; closing it gives input back. The panel
// does not open while the pager is busy (a step, the walk to a newly unlocked world, another panel):
// closing it then would hand input back in the middle of that.
#include "platform/component.h"
#include "platform/game_object.h"

class PageView;
class SlidePage;

class HowToPlay : public Platform::Component {
public:
    // Set in the scene.
    Platform::GameObject* panelHowToPlay = nullptr;
    SlidePage* slidePage = nullptr;
    PageView* pageView = nullptr;  // the panel's pages; optional

    // "btnHowToPlay".
    void OnClickOpen();
    // "btnClose" of the panel.
    void OnClickClose();
};
