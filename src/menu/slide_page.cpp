/*
 * Runs the carousel as timed steps: a swipe read in Update, or an unlock flag found on enabling,
 * starts tweens that shift the cards by one slot. The start of a step closes controlSwitch and
 * changes pageID at once; a swipe's delayed end carries the card left over at one edge round to
 * the other and opens the switch again. The unlock walk chains left steps through delayed calls
 * and opens the switch when it finishes. tempPos holds the wrapping card's destination, so steps
 * must not overlap. Cards are addressed by child index, so StartPage has to arrange them before
 * the first step.
 */
#include "menu/slide_page.h"

#include <vector>

#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "menu/world_info.h"
#include "platform/delayed_calls.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/toggle.h"
#include "platform/tween.h"

using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

constexpr double kStepSeconds = 0.3;     // the slide and the grow / shrink of a step
// Longer than kStepSeconds, so the tweens are over before the next step reads the cards' positions
// as its slots.
constexpr double kStepEndSeconds = 0.4;  // when the step's wrap happens and input comes back
constexpr double kWalkDelaySeconds = 1.2;
const glm::vec3 kCentreScale{1.0f};
const glm::vec3 kSideScale{0.8f};

Platform::Transform* CardPicture(Platform::Transform* card) { return card ? card->Find("Image") : nullptr; }

WorldInfo* CardInfo(Platform::Transform* card) {
    return card ? card->gameObject()->GetComponent<WorldInfo>() : nullptr;
}

void ShowButtons(Platform::Transform* card, bool show, float time) {
    if (WorldInfo* info = CardInfo(card)) info->BtnShow(show, time);
}

void ScaleTo(Platform::Transform* card, const glm::vec3& scale) {
    if (Platform::Transform* picture = CardPicture(card)) Platform::Tweens::Scale(picture, scale, kStepSeconds);
}

void SlideSound() {
    if (MusicControl* music = MusicControl::Instance()) music->HuaDongPlaySound();
}

}  // namespace

SlidePage::SlidePage() {
    // A screen 1080 pixels wide gives a threshold of 54 pixels.
    fingerActionSensitivity = static_cast<float>(Platform::Screen::width) * 0.05f;
}

void SlidePage::OnEnable() {
    dataManager = DataManager::Instance();
    NewWorldCheck();
}

void SlidePage::Start() {
    dataManager = DataManager::Instance();
    StartPage();
    NewWorldCheck();
}

int SlidePage::CardCount() const { return content ? content->childCount() : 0; }

void SlidePage::StartPage() {
    const int n = CardCount();
    // Pages run from 2 to n - 1; a value kept from a menu with more cards would rotate past the worlds.
    if (n < 3) return;
    if (dataManager->pageID < 2) dataManager->pageID = 2;
    if (dataManager->pageID > n - 1) dataManager->pageID = n - 1;

    // Rotates leading cards to the back until the right one is child 2: with pageID 4, two cards
    // go and the one that began as child 4 is centred. This counts from the scene's order, so a
    // second call would rotate an already rotated row further.
    for (int i = 0; i < dataManager->pageID - 2; ++i) content->GetChild(0)->SetAsLastSibling();

    for (int i = 0; i < n; ++i) {
        Platform::Transform* card = content->GetChild(i);
        // Every card starts from the look of its slot, whatever order the scene made them in.
        if (Platform::Transform* picture = CardPicture(card)) picture->localScale = i == 2 ? kCentreScale : kSideScale;
        if (i != 2)
            if (WorldInfo* info = CardInfo(card))
                for (Platform::GameObject* button : info->btnLevel)
                    if (button) button->SetActive(false);
    }
    ShowButtons(content->GetChild(2), true, 0.0f);
    TurnOnDot();
}

// Called from both OnEnable and Start; clearing newLock first keeps one unlock from scheduling two
// walks. Input stays off from here through the delay and the whole walk.
void SlidePage::NewWorldCheck() {
    if (!dataManager || !dataManager->newLock) return;
    dataManager->newLock = false;
    controlSwitch = false;
    Platform::Invoke(this, &SlidePage::NewLock, kWalkDelaySeconds);
}

void SlidePage::Update() {
    if (controlSwitch && content) {
        // The origin is taken once per press. A press made while the switch is off is not recorded
        // here; InputBack supplies its origin instead.
        if (Platform::Input::GetMouseButtonDown(0) && isup) {
            start = Platform::Input::mousePosition();
            isup = false;
        }
        if (Platform::Input::GetMouseButton(0)) {
            end = Platform::Input::mousePosition();
            const float dx = end.x - start.x;
            if (dx > 0 && dx > fingerActionSensitivity) {
                // The previous world; the first world has none.
                if (dataManager->pageID >= 3) RightStep();
            } else if (dx < 0 && dx < -fingerActionSensitivity && dataManager->pageID < CardCount() - 1) {
                LeftStep();
            }
        }
    }
    // Read outside the gate, so a finger lifted during a step still lets the next press set a new
    // origin.
    if (Platform::Input::GetMouseButtonUp(0)) isup = true;
}

void SlidePage::MoveLeft() {
    const int n = CardCount();
    if (n < 4) return;
    std::vector<glm::vec3> at;
    // The slots are read before any tween starts. With five cards, children 1 to 4 head for slots
    // 0 to 3, and child 0 stays put until it is wrapped to slot 4.
    for (int i = 0; i < n; ++i) at.push_back(content->GetChild(i)->position());
    for (int i = 0; i < n; ++i) {
        Platform::Transform* card = content->GetChild(i);
        if (i == 0)
            tempPos = at[static_cast<size_t>(n - 1)];  // child 0 wraps round to the far right at the end
        else
            Platform::Tweens::Move(card, at[static_cast<size_t>(i - 1)], kStepSeconds).SetEase(Platform::Ease::Linear);
    }
    // Child 3 becomes the centre, which is why fewer than four cards cannot step this way.
    Platform::Transform* arriving = content->GetChild(3);
    ScaleTo(arriving, kCentreScale);
    ShowButtons(arriving, true, static_cast<float>(kStepSeconds));
    Platform::Transform* leaving = content->GetChild(2);
    ScaleTo(leaving, kSideScale);
    ShowButtons(leaving, false, static_cast<float>(kStepSeconds));
}

void SlidePage::StepTaken(int direction) {
    dataManager->pageID += direction;
    TurnOnDot();
    controlSwitch = false;
    SlideSound();
}

void SlidePage::LeftStep() {
    MoveLeft();
    StepTaken(+1);
    Platform::Invoke(this, &SlidePage::LeftEnd, kStepEndSeconds);
}

void SlidePage::RightStep() {
    const int n = CardCount();
    if (n < 3) return;
    std::vector<glm::vec3> at;
    for (int i = 0; i < n; ++i) at.push_back(content->GetChild(i)->position());
    // Mirror of MoveLeft: with five cards, children 0 to 3 head for slots 1 to 4 and child 4 waits
    // to be wrapped to slot 0.
    tempPos = at[0];  // the last child wraps round to the far left at the end
    for (int i = 0; i < n - 1; ++i)
        Platform::Tweens::Move(content->GetChild(i), at[static_cast<size_t>(i + 1)], kStepSeconds)
            .SetEase(Platform::Ease::Linear);
    Platform::Transform* arriving = content->GetChild(1);
    ScaleTo(arriving, kCentreScale);
    ShowButtons(arriving, true, static_cast<float>(kStepSeconds));
    Platform::Transform* leaving = content->GetChild(2);
    ScaleTo(leaving, kSideScale);
    ShowButtons(leaving, false, static_cast<float>(kStepSeconds));
    StepTaken(-1);
    Platform::Invoke(this, &SlidePage::RightEnd, kStepEndSeconds);
}

void SlidePage::WrapFirstToEnd() {
    if (CardCount() == 0) return;
    Platform::Transform* first = content->GetChild(0);
    first->SetPosition(tempPos);
    first->SetAsLastSibling();
}

void SlidePage::LeftEnd() {
    WrapFirstToEnd();
    InputBack();
}

void SlidePage::RightEnd() {
    if (CardCount() > 0) {
        Platform::Transform* last = content->GetChild(CardCount() - 1);
        last->SetPosition(tempPos);
        // Putting the last card first raises the other indices by one, so the card that arrived as
        // child 1 becomes child 2.
        last->SetAsFirstSibling();
    }
    InputBack();
}

void SlidePage::NewLock() {
    const int n = CardCount();
    if (dataManager->pageID >= n - 1) {
        // The walk ran out of pages before the new world came to the centre: open it without its
        // animation rather than leave the map frozen.
        EventCenter::Broadcast(EventTypeGame::UpdateWorldLockinfo);
        if (n >= 3) ShowButtons(content->GetChild(2), true, static_cast<float>(kStepSeconds));
        InputBack();
        return;
    }
    MoveLeft();
    StepTaken(+1);
    // Compared after StepTaken has moved pageID. With worldUnlocking 3 and pageID 3, the first
    // step gives 4 - 2 = 2 and the walk goes on; the second gives 3 and ends it.
    if (dataManager->pageID - 2 == dataManager->worldUnlocking) {
        Platform::Invoke(this, &SlidePage::NewLockLeftEnd, kStepEndSeconds);
    } else {
        Platform::Invoke(this, &SlidePage::NewLock, kStepEndSeconds);
        // Wrapping at once is possible because child 0 has no tween in this step; the next NewLock
        // then finds the new centre at child 2.
        WrapFirstToEnd();
    }
}

void SlidePage::NewLockLeftEnd() {
    // Must come before the lock pictures are switched, because until the wrap the unlocked world's
    // card is still child 3.
    WrapFirstToEnd();
    if (CardCount() >= 3) {
        Platform::Transform* card = content->GetChild(2);
        if (Platform::Transform* opening = card->Find("Image/Lock/lock")) opening->gameObject()->SetActive(true);
        if (Platform::Transform* closed = card->Find("Image/Lock/Image")) closed->gameObject()->SetActive(false);
    }
    InputBack();
}

void SlidePage::InputBack() {
    controlSwitch = true;
    // Without a fresh origin, a finger still held past the threshold would trigger another step on
    // the next frame.
    start = Platform::Input::mousePosition();
}

void SlidePage::TurnOnDot() {
    if (!toggleGroup) return;
    const int dot = dataManager->pageID - 2;
    // Covers a dot row shorter than the list of worlds, and a pageID below 2 that StartPage left
    // alone for lack of cards.
    if (dot < 0 || dot >= toggleGroup->childCount()) return;
    if (auto* toggle = toggleGroup->GetChild(dot)->gameObject()->GetComponent<Platform::Toggle>()) toggle->SetIsOn(true);
}
