#include "scenes/world_pager_object.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_manager.h"
#include "menu/blue_diamond.h"
#include "menu/level_info.h"
#include "menu/next_level_pulse.h"
#include "menu/slide_page.h"
#include "menu/world_info.h"
#include "menu/world_medals.h"
#include "platform/button.h"
#include "platform/callback.h"
#include "platform/game_object.h"
#include "platform/horizontal_slot_layout.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "scenes/animation_callback.h"
#include "scenes/palette.h"
#include "scenes/scene_kit.h"
#include "scenes/sprites.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using namespace Kit;
using namespace Palette;

// Where every part of the map sits: a layout change happens here and nowhere else. The centred card
// fills most of the width, its neighbours peek in at the edges at 0.8.
constexpr glm::vec2 kCardSize{700.0f, 1120.0f};
const struct {
    Placement pager{.size = {1080, 1240}, .position = {0, -40}};
    Placement content{.size = {1080, 1120}, .position = {0, 50}};
    float cardGap = 40.0f;
    DotRow dots{.position = {0, -590}, .dot = 36.0f, .pitch = 60.0f};
} kPagerLayout;

const struct {
    Placement card{.size = kCardSize};
    float smallScale = 0.8f;  // the card's picture, unscaled by the pager when centred
    Placement title{.size = {640, 110}, .position = {0, 470}};
    // The requirement groups: the caption, then a row of the metal's icon and the "have/need" label.
    Placement goldCondition{.size = {600, 80}, .position = {0, -360}};
    Placement silverCondition{.size = {600, 80}, .position = {0, -450}};
    Placement requirementCaption{.size = {260, 70}, .position = {-150, 0}};
    Placement requirementRow{.size = {300, 80}, .position = {140, 0}};
    Placement requirementIcon{.size = {56, 56}, .position = {-110, 0}};
    Placement requirementLabel{.size = {200, 80}, .position = {30, 0}};
    // The lock group, its opening animation and the closed lock.
    Placement lock{.size = {320, 320}, .position = {0, 40}};
    Placement lockOpening{.size = {320, 320}};
    Placement lockClosed{.size = {220, 260}};
    // The world's medals, one per level, along the card's foot.
    Placement medals{.size = {400, 60}, .position = {0, -515}};
    glm::vec2 medal{52.0f, 52.0f};
    float medalPitch = 66.0f;
} kCardLayout;

// Level buttons stand in a column, kLevelStep apart from kLevelTop down.
constexpr float kLevelTop = 330.0f;
constexpr float kLevelStep = 175.0f;
const struct {
    glm::vec2 size{460.0f, 150.0f};
    Placement lockIcon{.size = {70, 70}, .position = {175, 0}};
    Placement upgradeBadge{.size = {150, 64}, .position = {170, 78}};
    Placement diamond{.size = {150, 150}};
} kLevelLayout;

// The levels of world w: 3w+1 to 3w+3, the tutorial level 0 first in world 0; only those in the list.
std::vector<int> LevelsOf(int w, int levelCount) {
    std::vector<int> levels;
    if (w == 0) levels.push_back(0);
    for (int l = 3 * w + 1; l <= 3 * w + 3; ++l) levels.push_back(l);
    std::erase_if(levels, [&](int l) { return l >= levelCount; });
    return levels;
}

// A diamond animation of a level button: hidden, about a second long, hiding itself at its end.
GameObject* Diamond(GameObject* button, const std::string& name, Color color) {
    GameObject* diamond = Widget(name, button, kLevelLayout.diamond);
    Picture(diamond, color, Sprites::kDiamond)->raycastTarget = false;
    auto* hide = diamond->AddComponent<BlueDiamond>();
    Clip(diamond, name, Platform::Callback<>::Of(hide, &BlueDiamond::Hide));
    return diamond;
}

// Level button "Level<L>" (hidden): its picture, caption, lock icon, upgrade badge and the two result
// animations. Its LevelInfo wires the button and the badge.
GameObject* LevelButton(GameObject* parent, int level, int world, int index) {
    const auto& at = kLevelLayout;
    GameObject* o = Widget("Level" + std::to_string(level), parent,
                           {.size = at.size, .position = {0.0f, kLevelTop - kLevelStep * static_cast<float>(index)}});
    Sliced(o, Color::White(), "Texture/button_lv1", Sprites::kLevelButtonBorder);
    // Locked until its LevelInfo reads the stored state: a state it cannot read keeps this look.
    o->AddComponent<Platform::Button>()->interactable = false;
    auto* info = o->AddComponent<LevelInfo>();
    info->levelID = level;
    info->worldID = world;

    GameObject* caption = Stretched("Text", o);
    if (level == 0)
        Localized(caption, "menu.level.tutorial", "Tutorial", 52, kInk);
    else
        Label(caption, std::to_string(level), 64, kInk);

    Icon("img_Lock", o, at.lockIcon, Sprites::kLock);

    LocalizedButton("btn_Upgrade", o, at.upgradeBadge, kGold, "menu.level.upgrade", "Upgrade")
        ->gameObject()->SetActive(false);

    info->blueDiamond = Diamond(o, "blueDiamond", kSilverBlue);
    info->yelloDiamond = Diamond(o, "yelloDiamond", kGold);

    o->AddComponent<NextLevelPulse>();
    o->SetActive(false);  // only the card's BtnShow shows level buttons
    return o;
}

// A requirement group: "<name>" / "Row" / "<label>", with the metal's icon and caption. Returns the label.
Platform::Text* Requirement(GameObject* image, const std::string& name, const Placement& where,
                            const std::string& label, const std::string& metal, const std::string& key,
                            const std::string& english) {
    const auto& at = kCardLayout;
    GameObject* group = Widget(name, image, where);
    Localized(Widget("Caption", group, at.requirementCaption), key, english, 40, kInk, Platform::TextAnchor::MiddleRight);
    GameObject* row = Widget("Row", group, at.requirementRow);
    Icon("Icon", row, at.requirementIcon, metal);
    return Label(Widget(label, row, at.requirementLabel), "0/0", 48, kInk, Platform::TextAnchor::MiddleLeft);
}

// The lock group "Lock" under the card picture: the opening animation "lock" (hidden) and the closed
// lock "Image".
void Lock(GameObject* image) {
    const auto& at = kCardLayout;
    GameObject* lock = Widget("Lock", image, at.lock);
    Picture(lock, kLockShade, Sprites::kGlow)->raycastTarget = false;
    GameObject* opening = Widget("lock", lock, at.lockOpening);
    Picture(opening, Color::White(), Sprites::kLockOpen)->raycastTarget = false;
    auto* receiver = opening->AddComponent<AnimationCallback>();
    Clip(opening, "lock", Platform::Callback<>::Of(receiver, &AnimationCallback::LockCallback));
    Icon("Image", lock, at.lockClosed, Sprites::kLock);
}

// The row of the world's medals, one per level, centred on the card's foot.
void Medals(GameObject* image, const std::vector<int>& levels) {
    const auto& at = kCardLayout;
    GameObject* row = Widget("Medals", image, at.medals);
    auto* medals = row->AddComponent<WorldMedals>();
    const float first = -at.medalPitch * static_cast<float>(levels.size() - 1) / 2.0f;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Placement where{.size = at.medal, .position = {first + at.medalPitch * static_cast<float>(i), 0.0f}};
        medals->levels.push_back(levels[i]);
        medals->medals.push_back(Icon("Medal" + std::to_string(levels[i]), row, where, Sprites::kSilver));
    }
}

// A world's card colour: its room material's "cardColor", so that a new world needs no code; the
// palette's colour for a world whose material has none.
Color CardColor(int w) {
    if (auto material = Platform::Resources::LoadMaterial("Material/home/" + std::to_string(w)))
        if (material->HasColor("_CardColor")) return material->GetColor("_CardColor");
    return World(w);
}

// A card: world `w` of the list, or an extra card (w past the list) with the "more worlds soon" face.
GameObject* Card(GameObject* content, const std::string& name, int w, bool extra, int levelCount) {
    const auto& at = kCardLayout;
    DataManager* dm = DataManager::Instance();
    GameObject* card = Widget(name, content, at.card);
    auto* info = card->AddComponent<WorldInfo>();
    info->worldID = w;

    GameObject* image = Stretched("Image", card);
    image->transform()->localScale = {at.smallScale, at.smallScale, at.smallScale};
    Sliced(image, extra ? kExtraFace : CardColor(w), Sprites::kCard, Sprites::kCardBorder);

    GameObject* title = Widget("Title", image, at.title);
    if (extra)
        Localized(title, "menu.world.soon", "More worlds soon", 52, kInk);
    else
        // The title in the player's language; the world list's one-language name when the table lacks it.
        Localized(title, "menu.world.name" + std::to_string(w), dm->worldData[static_cast<size_t>(w)].name, 56, kInk);

    if (!extra) {
        GameObject* levels = Stretched("Levels", image);
        int index = 0;
        for (int level : LevelsOf(w, levelCount))
            info->btnLevel.push_back(LevelButton(levels, level, w, index++));
        if (!LevelsOf(w, levelCount).empty()) Medals(image, LevelsOf(w, levelCount));
    }

    info->txt_Yellow =
        Requirement(image, "GoldCondition", at.goldCondition, "txt_Yellow", Sprites::kGold, "menu.world.gold", "Gold");
    info->txt_Blue = Requirement(image, "SilverCondition", at.silverCondition, "txt_Blue", Sprites::kSilver,
                                 "menu.world.silver", "Silver");
    if (extra) {
        // Nothing to reach on a card without a world.
        image->transform()->Find("GoldCondition")->gameObject()->SetActive(false);
        image->transform()->Find("SilverCondition")->gameObject()->SetActive(false);
    }
    Lock(image);
    return card;
}

}  // namespace

SlidePage* BuildWorldPager(GameObject* canvas) {
    const auto& at = kPagerLayout;
    DataManager* dm = DataManager::Instance();
    const int worlds = static_cast<int>(dm->worldData.size());
    const int levelCount = static_cast<int>(dm->levelDatas.size());
    if (worlds == 0) Platform::Log::Error("MainMenu: the world list is empty (Datas/WorldData): the map has no world to show");
    if (levelCount == 0) Platform::Log::Error("MainMenu: the level list is empty (Datas/LevelData): the map has no level buttons");

    GameObject* pager = Widget("slidePage", canvas, at.pager);
    GameObject* content = Widget("content", pager, at.content);
    // Slot 2 is the centre.
    content->AddComponent<Platform::HorizontalSlotLayout>()->SetSlots(-2.0f * (kCardSize.x + at.cardGap), kCardSize.x,
                                                                       at.cardGap);

    GameObject* dots = PageDots(pager, "toggleGroup", worlds, at.dots);

    Card(content, "WorldExtra0", worlds, true, levelCount);
    Card(content, "WorldExtra1", worlds + 1, true, levelCount);
    for (int w = 0; w < worlds; ++w) Card(content, "World" + std::to_string(w), w, false, levelCount);

    auto* slide = pager->AddComponent<SlidePage>();
    slide->content = content->transform();
    slide->toggleGroup = dots->transform();
    return slide;
}

}  // namespace Scenes
