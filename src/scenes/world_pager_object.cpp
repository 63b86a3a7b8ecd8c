#include "scenes/world_pager_object.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_manager.h"
#include "menu/blue_diamond.h"
#include "menu/level_info.h"
#include "menu/slide_page.h"
#include "menu/world_info.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/callback.h"
#include "platform/game_object.h"
#include "platform/horizontal_slot_layout.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "scenes/animation_callback.h"
#include "scenes/menu_text.h"
#include "scenes/scene_kit.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using namespace Kit;

// Card layout on the 1080 x 1920 canvas: the centred card fills most of the width, its neighbours
// peek in at the edges at 0.8.
constexpr glm::vec2 kCardSize{700.0f, 1120.0f};
constexpr float kCardGap = 40.0f;
constexpr float kSmall = 0.8f;
constexpr glm::vec2 kLevelSize{460.0f, 150.0f};
constexpr float kLevelTop = 330.0f;
constexpr float kLevelStep = 175.0f;
constexpr float kDotPitch = 60.0f;

const Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const Color kSilver{0.72f, 0.8f, 0.9f, 1.0f};
const Color kSilverBlue{0.45f, 0.7f, 1.0f, 1.0f};
const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
const Color kLockGrey{0.35f, 0.36f, 0.42f, 1.0f};
const Color kDotOff{1.0f, 1.0f, 1.0f, 0.35f};
const Color kExtraFace{0.4f, 0.42f, 0.5f, 1.0f};

// One colour per world, repeating past the palette.
Color WorldColour(int w) {
    static const Color palette[] = {
        {0.36f, 0.7f, 0.6f, 1.0f}, {0.55f, 0.5f, 0.85f, 1.0f}, {0.9f, 0.55f, 0.4f, 1.0f},
        {0.4f, 0.6f, 0.9f, 1.0f},  {0.85f, 0.45f, 0.6f, 1.0f}, {0.6f, 0.75f, 0.35f, 1.0f},
    };
    return palette[static_cast<size_t>(w) % std::size(palette)];
}

// The levels of world w: 3w+1 to 3w+3, the tutorial level 0 first in world 0; only those in the list.
std::vector<int> LevelsOf(int w, int levelCount) {
    std::vector<int> levels;
    if (w == 0) levels.push_back(0);
    for (int l = 3 * w + 1; l <= 3 * w + 3; ++l) levels.push_back(l);
    std::erase_if(levels, [&](int l) { return l >= levelCount; });
    return levels;
}

// A hidden animation of about a second on `object`, ending in `end`.
Platform::Animation* Clip(GameObject* object, const std::string& clip, Platform::Callback<> end) {
    auto* animation = object->AddComponent<Platform::Animation>();
    animation->clip = clip;
    animation->length = 1.0;
    animation->SetEndEvent(std::move(end));
    object->SetActive(false);
    return animation;
}

// A diamond animation of a level button: hidden, about a second long, hiding itself at its end.
GameObject* Diamond(GameObject* button, const std::string& name, Color color) {
    GameObject* diamond = Widget(name, button, {150, 150});
    Picture(diamond, color)->raycastTarget = false;
    auto* hide = diamond->AddComponent<BlueDiamond>();
    Clip(diamond, name, Platform::Callback<>::Of(hide, &BlueDiamond::Hide));
    return diamond;
}

// Level button "Level<L>" (hidden): its picture, caption, lock icon, upgrade badge and the two result
// animations.
GameObject* LevelButton(GameObject* parent, int level, int world, int index) {
    GameObject* o = Widget("Level" + std::to_string(level), parent, kLevelSize,
                           {0.0f, kLevelTop - kLevelStep * static_cast<float>(index)});
    Picture(o, Color::White(), "Texture/button_lv1");
    // Locked until its LevelInfo reads the stored state: a state it cannot read keeps this look.
    o->AddComponent<Platform::Button>()->interactable = false;
    auto* info = o->AddComponent<LevelInfo>();
    info->levelID = level;
    info->worldID = world;

    GameObject* caption = Stretched("Text", o);
    if (level == 0)
        MenuText::Localized(caption, "menu.level.tutorial", "Tutorial", 52, kInk);
    else
        Label(caption, std::to_string(level), 64, kInk);

    Picture(Widget("img_Lock", o, {70, 70}, {175, 0}), kLockGrey);

    Platform::Button* badge =
        MenuText::LocalizedButton("btn_Upgrade", o, "menu.level.upgrade", "Upgrade", {150, 64}, {170, 78}, kGold);
    badge->gameObject()->SetActive(false);

    info->blueDiamond = Diamond(o, "blueDiamond", kSilverBlue);
    info->yelloDiamond = Diamond(o, "yelloDiamond", kGold);

    o->SetActive(false);  // only the card's BtnShow shows level buttons
    return o;
}

// A requirement group: "<name>" / "Row" / "<label>", with the metal's icon and caption. Returns the label.
Platform::Text* Requirement(GameObject* image, const std::string& name, const std::string& label, float y,
                            Color metal, const std::string& key, const std::string& english) {
    GameObject* group = Widget(name, image, {600, 80}, {0, y});
    MenuText::Localized(Widget("Caption", group, {260, 70}, {-150, 0}), key, english, 40, kInk,
                        Platform::TextAnchor::MiddleRight);
    GameObject* row = Widget("Row", group, {300, 80}, {140, 0});
    Picture(Widget("Icon", row, {56, 56}, {-110, 0}), metal);
    return Label(Widget(label, row, {200, 80}, {30, 0}), "0/0", 48, kInk, Platform::TextAnchor::MiddleLeft);
}

// The lock group "Lock" under the card picture: the opening animation "lock" (hidden) and the closed
// lock "Image".
void Lock(GameObject* image) {
    GameObject* lock = Widget("Lock", image, {320, 320}, {0, 40});
    GameObject* opening = Widget("lock", lock, {320, 320});
    Picture(opening, kGold)->raycastTarget = false;
    auto* receiver = opening->AddComponent<AnimationCallback>();
    Clip(opening, "lock", Platform::Callback<>::Of(receiver, &AnimationCallback::LockCallback));
    Picture(Widget("Image", lock, {220, 260}), kLockGrey);
}

// A card: world `w` of the list, or an extra card (w past the list) with the "more worlds soon" face.
GameObject* Card(GameObject* content, const std::string& name, int w, bool extra, int levelCount) {
    DataManager* dm = DataManager::Instance();
    GameObject* card = Widget(name, content, kCardSize);
    auto* info = card->AddComponent<WorldInfo>();
    info->worldID = w;

    GameObject* image = Stretched("Image", card);
    image->transform()->localScale = {kSmall, kSmall, kSmall};
    Picture(image, extra ? kExtraFace : WorldColour(w));

    GameObject* title = Widget("Title", image, {640, 110}, {0, 470});
    if (extra)
        MenuText::Localized(title, "menu.world.soon", "More worlds soon", 52, kInk);
    else
        Label(title, dm->worldData[static_cast<size_t>(w)].name, 56, kInk);

    if (!extra) {
        GameObject* levels = Stretched("Levels", image);
        int index = 0;
        for (int level : LevelsOf(w, levelCount))
            info->btnLevel.push_back(LevelButton(levels, level, w, index++));
    }

    info->txt_Yellow = Requirement(image, "GoldCondition", "txt_Yellow", -360, kGold, "menu.world.gold", "Gold");
    info->txt_Blue = Requirement(image, "SilverCondition", "txt_Blue", -450, kSilver, "menu.world.silver", "Silver");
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
    DataManager* dm = DataManager::Instance();
    const int worlds = static_cast<int>(dm->worldData.size());
    const int levelCount = static_cast<int>(dm->levelDatas.size());
    if (worlds == 0) Platform::Log::Error("MainMenu: the world list is empty (Datas/WorldData): the map has no world to show");

    GameObject* pager = Widget("slidePage", canvas, {1080, 1240}, {0, -40});
    GameObject* content = Widget("content", pager, {1080, 1120}, {0, 50});
    // Slot 2 is the centre.
    content->AddComponent<Platform::HorizontalSlotLayout>()->SetSlots(-2.0f * (kCardSize.x + kCardGap), kCardSize.x,
                                                                       kCardGap);

    GameObject* dots = Widget("toggleGroup", pager, {kDotPitch * static_cast<float>(std::max(worlds, 1)), 60},
                              {0, -590});
    auto* group = dots->AddComponent<Platform::ToggleGroup>();
    for (int p = 0; p < worlds; ++p) {
        const float x = (static_cast<float>(p) - static_cast<float>(worlds - 1) / 2.0f) * kDotPitch;
        GameObject* dot = Widget("Dot" + std::to_string(p), dots, {36, 36}, {x, 0});
        Picture(dot, kDotOff);
        GameObject* lit = Stretched("On", dot);
        Picture(lit, Color::White())->raycastTarget = false;
        auto* toggle = dot->AddComponent<Platform::Toggle>();
        // The dots follow the pager; a tap on one would light it without paging.
        toggle->interactable = false;
        toggle->SetGraphic(lit);
        toggle->SetGroup(group);
    }

    Card(content, "WorldExtra0", worlds, true, levelCount);
    Card(content, "WorldExtra1", worlds + 1, true, levelCount);
    for (int w = 0; w < worlds; ++w) Card(content, "World" + std::to_string(w), w, false, levelCount);

    auto* slide = pager->AddComponent<SlidePage>();
    slide->content = content->transform();
    slide->toggleGroup = dots->transform();
    return slide;
}

}  // namespace Scenes
