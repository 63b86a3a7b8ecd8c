#include "scenes/main_menu_scene.h"

#include <string>

#include "core/data_manager.h"
#include "menu/main_menu_ui_manager.h"
#include "menu/slide_page.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/callback.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "scenes/animation_callback.h"
#include "scenes/how_to_play_panel.h"
#include "scenes/music_control_object.h"
#include "scenes/palette.h"
#include "scenes/scene_fade.h"
#include "scenes/scene_kit.h"
#include "scenes/sprites.h"
#include "scenes/world_pager_object.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using namespace Kit;
using namespace Palette;

// Where every widget of the menu's canvas sits, one table per panel: a layout change happens here and
// nowhere else. The map and the how-to-play panel have theirs in their own builders.
constexpr float kCounterY = -280.0f;
const struct {
    Placement title{.size = {760, 140}, .position = {0, -130}, .anchor = kTopEdge};
    // Each counter: a rounded backing, its icon over the backing's left end, and its label after the icon.
    Placement silverBack{.size = {250, 84}, .position = {-340, kCounterY}, .anchor = kTopEdge};
    Placement silverIcon{.size = {96, 96}, .position = {-440, kCounterY}, .anchor = kTopEdge};
    Placement silverSum{.size = {150, 90}, .position = {-310, kCounterY}, .anchor = kTopEdge};
    Placement goldBack{.size = {250, 84}, .position = {-60, kCounterY}, .anchor = kTopEdge};
    Placement goldIcon{.size = {96, 96}, .position = {-160, kCounterY}, .anchor = kTopEdge};
    Placement goldSum{.size = {150, 90}, .position = {-30, kCounterY}, .anchor = kTopEdge};
    Placement heartBack{.size = {250, 84}, .position = {220, kCounterY}, .anchor = kTopEdge};
    Placement heartIcon{.size = {96, 96}, .position = {120, kCounterY}, .anchor = kTopEdge};
    Placement heart{.size = {150, 90}, .position = {250, kCounterY}, .anchor = kTopEdge};
    Placement heartAnimation{.size = {220, 220}};  // in the heart label
    Placement btnGetHeart{.size = {96, 96}, .position = {420, kCounterY}, .anchor = kTopEdge};
    // The sound switch: one of the two shows, in the same place.
    Placement sound{.size = {110, 110}, .position = {-90, -90}, .anchor = kTopRight};
} kTopBarLayout;

const struct {
    PanelFrame frame{.card = {.size = {860, 1000}}, .title = {.size = {780, 130}, .position = {0, 390}}, .titleSpacing = 4.0f};
    Placement message{.size = {720, 160}, .position = {0, 250}};
    Placement heartGlow{.size = {300, 300}, .position = {0, 60}};
    Placement heartIcon{.size = {170, 170}, .position = {0, 60}};
    Placement txtNone{.size = {760, 90}, .position = {0, -90}};
    Placement btnKanShiPin{.size = {620, 150}, .position = {0, -230}};
    Placement btnClose{.size = {420, 120}, .position = {0, -400}};
} kGetHeartLayout;

const struct {
    PanelFrame frame{.card = {.size = {860, 1000}}, .title = {.size = {780, 130}, .position = {0, 390}}, .titleSpacing = 4.0f};
    Placement message{.size = {720, 140}, .position = {0, 250}};
    // The price and a heart beside it.
    Placement txtNumber{.size = {200, 170}, .position = {-60, 80}};
    Placement heartIcon{.size = {110, 110}, .position = {100, 80}};
    Placement btnBuy{.size = {520, 150}, .position = {0, -120}};
    Placement txtNotEnough{.size = {720, 90}, .position = {0, -250}};
    Placement btnClose{.size = {420, 120}, .position = {0, -400}};
} kUpgradeLayout;

// A counter: its backing "<name>Back", its icon "<name>Icon" and its label "<name>".
Platform::Text* Counter(GameObject* canvas, const std::string& name, const Placement& back, const Placement& icon,
                        const Placement& label, Color tint, const std::string& sprite) {
    Sliced(Widget(name + "Back", canvas, back), kCounterBack, Sprites::kBar, Sprites::kBarBorder)->raycastTarget = false;
    Icon(name + "Icon", canvas, icon, sprite, tint);
    return Label(Widget(name, canvas, label), "0", 56, Color::White(), Platform::TextAnchor::MiddleLeft);
}

GameObject* GetHeartPanel(GameObject* canvas, MainMenuUIManager* ui) {
    const auto& at = kGetHeartLayout;
    GameObject* panel = Panel(canvas, "panelGetHeart", at.frame, "menu.getHeart.title", "Get a heart");
    Localized(Widget("Message", panel, at.message), "menu.getHeart.message", "Watch a short video\nto get one heart.", 46);
    Icon("heartGlow", panel, at.heartGlow, Sprites::kGlow, kHeartGlow);
    Icon("heartIcon", panel, at.heartIcon, Sprites::kHeart, kHeartRed);
    GameObject* none = Widget("Txt_None", panel, at.txtNone);
    Localized(none, "menu.getHeart.none", "No video right now. Try again later.", 34, kWarning);
    none->SetActive(false);
    // The notice to show when no video is ready is this panel's "Txt_None".
    LocalizedButton("btnKanShiPin", panel, at.btnKanShiPin, kGreen, "menu.getHeart.watch", "Watch a video", Sprites::kVideo)
        ->onClick.AddListener(Platform::Callback<>::Bind([ui, none] { ui->OnClickKanShiPin(none); }, ui));
    LocalizedButton("btnClose", panel, at.btnClose, kGrey, "menu.close", "Close")
        ->onClick.AddListener(ui, &MainMenuUIManager::HidePanelGetHeart);
    return panel;
}

GameObject* UpgradePanel(GameObject* canvas, MainMenuUIManager* ui) {
    const auto& at = kUpgradeLayout;
    GameObject* panel = Panel(canvas, "panelUpgrade", at.frame, "menu.upgrade.title", "Upgrade to gold");
    Localized(Widget("Message", panel, at.message), "menu.upgrade.message", "Make this level gold for", 46);
    Label(Widget("Txt_Number", panel, at.txtNumber), "0", 110, Color::White(), Platform::TextAnchor::MiddleRight);
    Icon("heartIcon", panel, at.heartIcon, Sprites::kHeart, kHeartRed);
    // The buy button is bound by the menu to the level whose panel is open.
    LocalizedButton("Btn_buy", panel, at.btnBuy, kGold, "menu.upgrade.buy", "Buy");
    GameObject* notEnough = Widget("Txt_NotEnough", panel, at.txtNotEnough);
    Localized(notEnough, "menu.upgrade.notEnough", "Not enough hearts", 42, kWarning);
    notEnough->SetActive(false);
    LocalizedButton("btnClose", panel, at.btnClose, kGrey, "menu.close", "Close")
        ->onClick.AddListener(ui, &MainMenuUIManager::HidePanelUpgrade);
    return panel;
}

}  // namespace

void BuildMainMenu() {
    // The menu's controller is the scene's first component: its creation reloads the stored world
    // unlock, which the world cards read when they wake.
    GameObject* canvas = Canvas("Canvas");
    auto* ui = canvas->AddComponent<MainMenuUIManager>();
    DataManager* dm = DataManager::Instance();
    const auto& at = kTopBarLayout;

    Picture(Stretched("Background", canvas), Color::White(), Sprites::kBackground);
    Title(Widget("Title", canvas, at.title), "menu.title", "Quiz Run", 88, 8.0f)->SetColor(kTitle);

    ui->silverSum = Counter(canvas, "silverSum", at.silverBack, at.silverIcon, at.silverSum, Color::White(), Sprites::kSilver);
    ui->goldSum = Counter(canvas, "goldSum", at.goldBack, at.goldIcon, at.goldSum, Color::White(), Sprites::kGold);
    ui->heart = Counter(canvas, "heart", at.heartBack, at.heartIcon, at.heart, kHeartRed, Sprites::kHeart);
    HeartAnimation(ui->heart->gameObject(), "heartAnimation", at.heartAnimation);
    LocalizedButton("btnGetHeart", canvas, at.btnGetHeart, kGreen, "menu.getHeart.open", "+")
        ->onClick.AddListener(ui, &MainMenuUIManager::ShowPanelGetHear);

    // Mute shows while the sound is on (a speaker that sounds), play while it is off (a silenced one).
    // The menu wires both on its first frame.
    ui->mute = IconButton("mute", canvas, at.sound, kGreen, Sprites::kSoundOn);
    ui->play = IconButton("play", canvas, at.sound, kGrey, Sprites::kSoundOff);
    ui->mute->gameObject()->SetActive(dm->noMute);
    ui->play->gameObject()->SetActive(!dm->noMute);

    ui->slidePage = BuildWorldPager(canvas);
    BuildHowToPlay(canvas, ui->slidePage);
    ui->panelGetHeart = GetHeartPanel(canvas, ui);
    ui->panelUpgrade = UpgradePanel(canvas, ui);
    SceneFade::Cover(canvas);

    BuildMusicControl();
}

}  // namespace Scenes
