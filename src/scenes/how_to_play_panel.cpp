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
#include "scenes/door_symbols.h"
#include "scenes/palette.h"
#include "scenes/scene_kit.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using namespace Kit;
using namespace Palette;

// The view shows one page with a strip of each neighbour. The page view places page i at i * w / W of
// the scroll range (w the view's width, W the content's), so a content of (pages - 1) view widths puts
// the last page at the right end and spaces the pages (W - w) / (pages - 1) apart.
constexpr int kPages = 5;
constexpr int kSymbolsPage = 4;  // each door colour with its symbol and its name
constexpr float kViewWidth = 1000.0f;
constexpr float kViewHeight = 1000.0f;
constexpr float kContentWidth = kViewWidth * (kPages - 1);
constexpr float kPitch = (kContentWidth - kViewWidth) / (kPages - 1);
constexpr float kPageWidth = kPitch - 40.0f;

// Where every part of the panel sits: a layout change happens here and nowhere else. Page p stands at
// kViewWidth / 2 + p * kPitch from the content's left edge.
const struct {
    Placement btnHowToPlay{.size = {520, 140}, .position = {0, 170}, .anchor = kBottomEdge};
    PanelFrame frame{.card = {.size = {1040, 1600}}, .title = {.size = {900, 130}, .position = {0, 680}},
                     .titleSize = 72, .titleSpacing = 6.0f};
    Placement scrollView{.size = {kViewWidth, kViewHeight}, .position = {0, 40}};
    // Pinned at the view's left edge: position 0 shows the first page.
    Placement content{.size = {kContentWidth, kViewHeight}, .anchor = kLeftEdge, .pivot = kLeftEdge};
    glm::vec2 pageSize{kPageWidth, kViewHeight};
    Placement picture{.size = {kPageWidth - 60, 420}, .position = {0, 220}};  // in each page
    Placement text{.size = {kPageWidth - 60, 420}, .position = {0, -240}};    // in each page
    DotRow dots{.position = {0, -520}, .dot = 32.0f, .pitch = 60.0f};
    Placement btnClose{.size = {420, 132}, .position = {0, -660}};
    // The pictures' shapes (in each picture).
    Placement topic{.size = {460, 70}, .position = {0, 110}};
    Placement room{.size = {300, 200}, .position = {0, -60}};
    Placement doors[4] = {{.size = {90, 90}, .position = {0, 120}},
                          {.size = {90, 90}, .position = {170, 0}},
                          {.size = {90, 90}, .position = {0, -120}},
                          {.size = {90, 90}, .position = {-170, 0}}};
    Placement runner{.size = {60, 60}};
    Placement heart{.size = {150, 150}, .position = {-110, 0}};
    Placement video{.size = {180, 130}, .position = {110, 0}};
    Placement gold{.size = {140, 140}, .position = {-100, 0}};
    Placement silver{.size = {140, 140}, .position = {100, 0}};
    // The symbols page: a taller picture holding one row per colour, and a shorter text under it.
    Placement legend{.size = {kPageWidth - 60, 640}, .position = {0, 150}};
    Placement legendText{.size = {kPageWidth - 60, 260}, .position = {0, -345}};
    float rowPitch = 124.0f;  // from the top row's middle, 248 above the legend's
    float swatchX = -100.0f;
    glm::vec2 swatch{104, 104};    // a close look at a door: its colour around its symbol
    glm::vec2 doorFrame{116, 116};  // the door's frame around it
    Placement name{.size = {300, 100}, .position = {130, 0}};
    int nameSize = 44;
    int textSize = 38;  // the pages' texts
} kLayout;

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
    {"menu.howToPlay.page5", "Each colour has its own symbol.\nWhen two colours look alike,\nfollow the symbols."},
};

// The colours' names on the symbols page, by door code.
const PageText kColourNames[DoorSymbols::kCodes] = {
    {"menu.howToPlay.colour0", "White"}, {"menu.howToPlay.colour1", "Red"}, {"menu.howToPlay.colour2", "Yellow"},
    {"menu.howToPlay.colour3", "Blue"},  {"menu.howToPlay.colour4", "Green"},
};

// The colour a door shows for its code, as in the level.
Color DoorColour(int code) { return code == 0 ? Color::White() : kDoorCodes[static_cast<size_t>(code - 1)]; }

// One row per door code, top to bottom: a close look at the door, its colour around its symbol (the
// level's picture, named as the door's child) inside its frame, and beside it the colour's name.
void Legend(GameObject* picture) {
    const auto& at = kLayout;
    for (int code = 0; code < DoorSymbols::kCodes; ++code) {
        const float y = at.rowPitch * (static_cast<float>(DoorSymbols::kCodes - 1) / 2.0f - static_cast<float>(code));
        GameObject* row = Widget("Colour" + std::to_string(code), picture, {.size = {at.legend.size.x, at.rowPitch}, .position = {0, y}});
        Picture(Widget("Frame", row, {.size = at.doorFrame, .position = {at.swatchX, 0}}), kDoorFrame);
        GameObject* door = Widget("Door", row, {.size = at.swatch, .position = {at.swatchX, 0}});
        Picture(door, DoorColour(code));
        const DoorSymbols::Symbol& symbol = DoorSymbols::All()[static_cast<size_t>(code)];
        // A little inside the swatch, so the door's colour shows all round it as on a door.
        Picture(Widget(symbol.name, door, {.size = at.swatch * 0.82f}), Color::White(), symbol.sprite);
        Localized(Widget("Name", row, at.name), kColourNames[code].key, kColourNames[code].english, at.nameSize,
                  Color::White(), Platform::TextAnchor::MiddleLeft);
    }
}

// The picture of page p: a few shapes that show the rule.
void Illustration(GameObject* picture, int page) {
    const auto& at = kLayout;
    switch (page) {
        case 0:  // the topic line over a room
            Picture(Widget("Topic", picture, at.topic), kTopicBack);
            Picture(Widget("Room", picture, at.room), kWall);
            break;
        case 1:  // four doors around the runner
            for (int d = 0; d < 4; ++d)
                Picture(Widget("Door" + std::to_string(d + 1), picture, at.doors[d]), kDoorCodes[static_cast<size_t>(d)]);
            Picture(Widget("Runner", picture, at.runner), kRunner);
            break;
        case 2:  // a heart and a video
            Picture(Widget("Heart", picture, at.heart), kHeartRed, "Texture/heart");
            Picture(Widget("Video", picture, at.video), kGreen);
            break;
        case 3:  // gold and silver
            Picture(Widget("Gold", picture, at.gold), kGold);
            Picture(Widget("Silver", picture, at.silver), kSilver);
            break;
        default:  // the doors' symbols
            Legend(picture);
            break;
    }
}

}  // namespace

void BuildHowToPlay(GameObject* canvas, SlidePage* slidePage) {
    const auto& at = kLayout;
    Platform::Button* open =
        LocalizedButton("btnHowToPlay", canvas, at.btnHowToPlay, kGreen, "menu.howToPlay", "How to play");
    auto* opener = open->gameObject()->AddComponent<HowToPlay>();
    opener->slidePage = slidePage;

    // Hidden once its parts are in: they wake with the scene.
    GameObject* panel = Panel(canvas, "panelHowToPlay", at.frame, "menu.howToPlay", "How to play", false);

    GameObject* view = Widget("ScrollView", panel, at.scrollView);
    auto* contentRect = Widget("Content", view, at.content)->GetComponent<Platform::RectTransform>();
    for (int p = 0; p < kPages; ++p) {
        const float x = kViewWidth / 2 + kPitch * static_cast<float>(p);
        GameObject* page =
            Widget("Page" + std::to_string(p), contentRect->gameObject(), {.size = at.pageSize, .position = {x, 0}, .anchor = kLeftEdge});
        Picture(page, kPage);
        GameObject* picture = Widget("Picture", page, p == kSymbolsPage ? at.legend : at.picture);
        Picture(picture, kPictureBack);
        Illustration(picture, p);
        Localized(Widget("Text", page, p == kSymbolsPage ? at.legendText : at.text), kTexts[p].key, kTexts[p].english, at.textSize);
    }
    auto* scroll = view->AddComponent<Platform::ScrollRect>();
    scroll->content = contentRect;

    GameObject* dots = PageDots(panel, "Dots", kPages, at.dots);
    // The first page is the one shown until the page view reports another.
    dots->transform()->GetChild(0)->gameObject()->GetComponent<Platform::Toggle>()->SetIsOnWithoutNotify(true);

    auto* pages = view->AddComponent<PageView>();
    pages->content = contentRect;
    pages->toggleList = dots->transform();
    pages->sensitivity = 0.5f;
    opener->pageView = pages;

    LocalizedButton("btnClose", panel, at.btnClose, kGrey, "menu.close", "Close")
        ->onClick.AddListener(opener, &HowToPlay::OnClickClose);
    open->onClick.AddListener(opener, &HowToPlay::OnClickOpen);
    opener->panelHowToPlay = panel;
    panel->SetActive(false);
}

}  // namespace Scenes
