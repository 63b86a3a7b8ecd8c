#include "scenes/how_to_play_panel.h"

#include <string>

#include "menu/how_to_play.h"
#include "menu/page_view.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/scroll_rect.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "scenes/menu_text.h"
#include "scenes/scene_kit.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using namespace Kit;

// The view shows one page with a strip of each neighbour. The page view places page i at i * w / W of
// the scroll range (w the view's width, W the content's), so a content of (pages - 1) view widths puts
// the last page at the right end and spaces the pages (W - w) / (pages - 1) apart.
constexpr int kPages = 4;
constexpr float kViewWidth = 1000.0f;
constexpr float kViewHeight = 1000.0f;
constexpr float kContentWidth = kViewWidth * (kPages - 1);
constexpr float kPitch = (kContentWidth - kViewWidth) / (kPages - 1);
constexpr float kPageWidth = kPitch - 40.0f;

const Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
const Color kCard{0.16f, 0.18f, 0.26f, 0.96f};
const Color kPage{0.24f, 0.27f, 0.38f, 1.0f};
const Color kGreen{0.3f, 0.75f, 0.35f, 1.0f};
const Color kGrey{0.5f, 0.5f, 0.55f, 1.0f};
const Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const Color kSilver{0.72f, 0.8f, 0.9f, 1.0f};
const Color kHeartRed{0.9f, 0.2f, 0.3f, 1.0f};
const Color kDotOff{1.0f, 1.0f, 1.0f, 0.35f};
// The door colours of the level scene, in code order 1 to 4.
const Color kDoors[] = {{1, 0, 0, 1}, {1, 0.9f, 0, 1}, {0, 0.4f, 1, 1}, {0.2f, 1, 0, 1}};

struct PageText {
    const char* key;
    const char* english;
};
// Lines break only where the text says: each line fits the page at the page font.
const PageText kTexts[kPages] = {
    {"menu.howToPlay.page1", "Every room asks a question\nat the top of the screen."},
    {"menu.howToPlay.page2", "Swipe toward the door that\nanswers it. When the answer\nis to stay, wait for the clock."},
    {"menu.howToPlay.page3", "A wrong door or a run-out\nclock stops the runner. Revive\nfor a heart or for a video."},
    {"menu.howToPlay.page4", "Finish without a revive for\ngold, with one for silver. Gold\nand silver open new worlds."},
};

// The picture of page p: a few shapes that show the rule.
void Illustration(GameObject* picture, int page) {
    switch (page) {
        case 0:  // the topic line over a room
            Picture(Widget("Topic", picture, {460, 70}, {0, 110}), {0, 0, 0, 0.45f});
            Picture(Widget("Room", picture, {300, 200}, {0, -60}), {0.82f, 0.78f, 0.72f, 1});
            break;
        case 1:  // four doors around the runner
            for (int d = 0; d < 4; ++d) {
                const glm::vec2 at[] = {{0, 120}, {170, 0}, {0, -120}, {-170, 0}};
                Picture(Widget("Door" + std::to_string(d + 1), picture, {90, 90}, at[d]), kDoors[d]);
            }
            Picture(Widget("Runner", picture, {60, 60}), {0.95f, 0.55f, 0.2f, 1});
            break;
        case 2:  // a heart and a video
            Picture(Widget("Heart", picture, {150, 150}, {-110, 0}), kHeartRed, "Texture/heart");
            Picture(Widget("Video", picture, {180, 130}, {110, 0}), kGreen);
            break;
        default:  // gold and silver
            Picture(Widget("Gold", picture, {140, 140}, {-100, 0}), kGold);
            Picture(Widget("Silver", picture, {140, 140}, {100, 0}), kSilver);
            break;
    }
}

}  // namespace

void BuildHowToPlay(GameObject* canvas, SlidePage* slidePage) {
    Platform::Button* open = MenuText::LocalizedButton("btnHowToPlay", canvas, "menu.howToPlay", "How to play",
                                                       {520, 130}, {0, 0}, kGreen);
    open->GetComponent<Platform::RectTransform>()->SetPinned({0.5f, 0.0f}, {520, 130}, {0, 170});
    auto* opener = open->gameObject()->AddComponent<HowToPlay>();
    opener->slidePage = slidePage;

    GameObject* panel = Stretched("panelHowToPlay", canvas);
    Picture(panel, kShade);  // takes the clicks that miss the panel's own widgets
    Picture(Widget("Card", panel, {1040, 1600}), kCard);
    MenuText::Title(Widget("Title", panel, {900, 130}, {0, 680}), "menu.howToPlay", "How to play", 72, 6.0f);

    GameObject* view = Widget("ScrollView", panel, {kViewWidth, kViewHeight}, {0, 40});
    GameObject* content = GameObject::Create("Content", view);
    auto* contentRect = content->AddComponent<Platform::RectTransform>();
    // Pinned at the view's left edge: position 0 shows the first page.
    contentRect->pivot = {0.0f, 0.5f};
    contentRect->SetPinned({0.0f, 0.5f}, {kContentWidth, kViewHeight}, {0, 0});
    for (int p = 0; p < kPages; ++p) {
        const float x = kViewWidth / 2 + kPitch * static_cast<float>(p);
        GameObject* page = Widget("Page" + std::to_string(p), content, {kPageWidth, kViewHeight}, {x, 0}, {0.0f, 0.5f});
        Picture(page, kPage);
        GameObject* picture = Widget("Picture", page, {kPageWidth - 60, 420}, {0, 220});
        Picture(picture, {1, 1, 1, 0.08f});
        Illustration(picture, p);
        MenuText::Localized(Widget("Text", page, {kPageWidth - 60, 420}, {0, -240}), kTexts[p].key, kTexts[p].english,
                            32);
    }
    auto* scroll = view->AddComponent<Platform::ScrollRect>();
    scroll->content = contentRect;

    GameObject* dots = Widget("Dots", panel, {60.0f * kPages, 60}, {0, -520});
    auto* group = dots->AddComponent<Platform::ToggleGroup>();
    for (int p = 0; p < kPages; ++p) {
        GameObject* dot = Widget("Dot" + std::to_string(p), dots, {32, 32},
                                 {(static_cast<float>(p) - (kPages - 1) / 2.0f) * 60.0f, 0});
        Picture(dot, kDotOff);
        GameObject* lit = Stretched("On", dot);
        Picture(lit, Color::White())->raycastTarget = false;
        auto* toggle = dot->AddComponent<Platform::Toggle>();
        toggle->interactable = false;  // the dots follow the pages
        toggle->SetGraphic(lit);
        toggle->SetGroup(group);
    }
    // The first page is the one shown until the page view reports another.
    dots->transform()->GetChild(0)->gameObject()->GetComponent<Platform::Toggle>()->SetIsOnWithoutNotify(true);

    auto* pages = view->AddComponent<PageView>();
    pages->content = contentRect;
    pages->toggleList = dots->transform();
    pages->sensitivity = 0.5f;
    opener->pageView = pages;

    MenuText::LocalizedButton("btnClose", panel, "menu.close", "Close", {420, 120}, {0, -660}, kGrey)
        ->onClick.AddListener(opener, &HowToPlay::OnClickClose);
    open->onClick.AddListener(opener, &HowToPlay::OnClickOpen);
    opener->panelHowToPlay = panel;
    panel->SetActive(false);
}

}  // namespace Scenes
