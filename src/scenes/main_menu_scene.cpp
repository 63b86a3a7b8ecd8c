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
#include "scenes/menu_text.h"
#include "scenes/music_control_object.h"
#include "scenes/scene_kit.h"
#include "scenes/world_pager_object.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using namespace Kit;

const Color kBackground{0.11f, 0.13f, 0.2f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
const Color kCard{0.16f, 0.18f, 0.26f, 0.96f};
const Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const Color kSilver{0.72f, 0.8f, 0.9f, 1.0f};
const Color kHeartRed{0.9f, 0.2f, 0.3f, 1.0f};
const Color kGreen{0.3f, 0.75f, 0.35f, 1.0f};
const Color kGrey{0.5f, 0.5f, 0.55f, 1.0f};
const Color kWarning{1.0f, 0.45f, 0.4f, 1.0f};

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr float kCounterY = -280.0f;

// A widget pinned to the top edge of the canvas.
GameObject* AtTop(const std::string& name, GameObject* canvas, glm::vec2 size, glm::vec2 position) {
    return Widget(name, canvas, size, position, kTop);
}

// A counter: its icon "<name>Icon" and its label "<name>", left-aligned after the icon.
Platform::Text* Counter(GameObject* canvas, const std::string& name, float x, Color icon, const std::string& sprite) {
    Picture(AtTop(name + "Icon", canvas, {64, 64}, {x, kCounterY}), icon, sprite);
    return Label(AtTop(name, canvas, {150, 80}, {x + 120, kCounterY}), "0", 56, Color::White(),
                 Platform::TextAnchor::MiddleLeft);
}

// The heart animation, the heart label's first child: hidden, about a second on unscaled time, ending in
// AddHearCallback.
void HeartAnimation(Platform::Text* heart) {
    GameObject* animation = Widget("heartAnimation", heart->gameObject(), {220, 220});
    Picture(animation, kHeartRed, "Texture/heart")->raycastTarget = false;
    auto* clip = animation->AddComponent<Platform::Animation>();
    clip->clip = "heart";
    clip->length = 1.0;
    clip->unscaledTime = true;
    clip->SetEndEvent(animation->AddComponent<AnimationCallback>(), &AnimationCallback::AddHearCallback);
    animation->SetActive(false);
}

// A panel: a shade over the whole screen (it takes the clicks that miss the card's widgets) with a card
// and a title; hidden.
GameObject* Panel(GameObject* canvas, const std::string& name, glm::vec2 card, const std::string& key,
                  const std::string& title) {
    GameObject* panel = Stretched(name, canvas);
    Picture(panel, kShade);
    Picture(Widget("Card", panel, card), kCard);
    MenuText::Title(Widget("Title", panel, {card.x - 80.0f, 130.0f}, {0, card.y / 2 - 110.0f}), key, title, 64, 4.0f);
    panel->SetActive(false);
    return panel;
}

GameObject* GetHeartPanel(GameObject* canvas, MainMenuUIManager* ui) {
    GameObject* panel = Panel(canvas, "panelGetHeart", {860, 1000}, "menu.getHeart.title", "Get a heart");
    MenuText::Localized(Widget("Message", panel, {720, 160}, {0, 250}), "menu.getHeart.message",
                        "Watch a short video\nto get one heart.", 46);
    Picture(Widget("heartIcon", panel, {150, 150}, {0, 60}), kHeartRed, "Texture/heart");
    GameObject* none = Widget("Txt_None", panel, {760, 90}, {0, -90});
    MenuText::Localized(none, "menu.getHeart.none", "No video right now. Try again later.", 34, kWarning);
    none->SetActive(false);
    Platform::Button* watch =
        MenuText::LocalizedButton("btnKanShiPin", panel, "menu.getHeart.watch", "Watch a video", {620, 150}, {0, -230}, kGreen);
    // The notice to show when no video is ready is this panel's "Txt_None".
    watch->onClick.AddListener(Platform::Callback<>::Bind([ui, none] { ui->OnClickKanShiPin(none); }, ui));
    MenuText::LocalizedButton("btnClose", panel, "menu.close", "Close", {420, 120}, {0, -400}, kGrey)
        ->onClick.AddListener(ui, &MainMenuUIManager::HidePanelGetHeart);
    return panel;
}

GameObject* UpgradePanel(GameObject* canvas, MainMenuUIManager* ui) {
    GameObject* panel = Panel(canvas, "panelUpgrade", {860, 1000}, "menu.upgrade.title", "Upgrade to gold");
    MenuText::Localized(Widget("Message", panel, {720, 140}, {0, 250}), "menu.upgrade.message",
                        "Make this level gold for", 46);
    // The price and a heart beside it.
    Label(Widget("Txt_Number", panel, {200, 140}, {-60, 80}), "0", 110, Color::White(), Platform::TextAnchor::MiddleRight);
    Picture(Widget("heartIcon", panel, {110, 110}, {100, 80}), kHeartRed, "Texture/heart");
    // The buy button is bound by the menu to the level whose panel is open.
    MenuText::LocalizedButton("Btn_buy", panel, "menu.upgrade.buy", "Buy", {520, 150}, {0, -120}, kGold);
    GameObject* notEnough = Widget("Txt_NotEnough", panel, {720, 90}, {0, -250});
    MenuText::Localized(notEnough, "menu.upgrade.notEnough", "Not enough hearts", 42, kWarning);
    notEnough->SetActive(false);
    MenuText::LocalizedButton("btnClose", panel, "menu.close", "Close", {420, 120}, {0, -400}, kGrey)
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

    Picture(Stretched("Background", canvas), kBackground);
    MenuText::Title(AtTop("Title", canvas, {760, 140}, {0, -130}), "menu.title", "Quiz Run", 88, 8.0f);

    ui->silverSum = Counter(canvas, "silverSum", -450, kSilver, "");
    ui->goldSum = Counter(canvas, "goldSum", -170, kGold, "");
    ui->heart = Counter(canvas, "heart", 110, kHeartRed, "Texture/heart");
    HeartAnimation(ui->heart);
    Platform::Button* getHeart =
        MenuText::LocalizedButton("btnGetHeart", canvas, "menu.getHeart.open", "+", {90, 90}, {0, 0}, kGreen);
    getHeart->GetComponent<Platform::RectTransform>()->SetPinned(kTop, {90, 90}, {410, kCounterY});
    getHeart->onClick.AddListener(ui, &MainMenuUIManager::ShowPanelGetHear);

    // One of the two is shown: mute while the sound is on, play while it is off. The menu binds them.
    ui->mute = MenuText::LocalizedButton("mute", canvas, "menu.sound.on", "Sound on", {200, 90}, {0, 0}, kGreen);
    ui->play = MenuText::LocalizedButton("play", canvas, "menu.sound.off", "Sound off", {200, 90}, {0, 0}, kGrey);
    for (Platform::Button* b : {ui->mute, ui->play})
        b->GetComponent<Platform::RectTransform>()->SetPinned({1.0f, 1.0f}, {200, 90}, {-120, -90});
    ui->mute->gameObject()->SetActive(dm->noMute);
    ui->play->gameObject()->SetActive(!dm->noMute);

    ui->slidePage = BuildWorldPager(canvas);
    BuildHowToPlay(canvas, ui->slidePage);
    ui->panelGetHeart = GetHeartPanel(canvas, ui);
    ui->panelUpgrade = UpgradePanel(canvas, ui);

    BuildMusicControl();
}

}  // namespace Scenes
