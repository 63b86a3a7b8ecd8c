#include "menu/how_to_play.h"

#include "audio/music_control.h"
#include "menu/page_view.h"
#include "menu/slide_page.h"

namespace {

void ClickSound() {
    if (MusicControl* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
}

}  // namespace

void HowToPlay::OnClickOpen() {
    if (!panelHowToPlay || !slidePage || !slidePage->controlSwitch || panelHowToPlay->activeSelf()) return;
    ClickSound();
    panelHowToPlay->SetActive(true);
    // Every opening starts on the first page (the first opening is there already).
    if (pageView && pageView->isStarted()) {
        pageView->pageTo(0);
        // A settle that the close cut short would carry the view on to its old page: a drag of no
        // length on the first page settles it there instead.
        if (pageView->settling()) {
            pageView->OnBeginDrag({});
            pageView->OnEndDrag({});
        }
    }
    slidePage->controlSwitch = false;
}

void HowToPlay::OnClickClose() {
    // Only a close of an open panel gives input back: a second close in the same frame must not.
    if (!panelHowToPlay || !panelHowToPlay->activeSelf()) return;
    ClickSound();
    panelHowToPlay->SetActive(false);
    if (slidePage) slidePage->controlSwitch = true;
}
