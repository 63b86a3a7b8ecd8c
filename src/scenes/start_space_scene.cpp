#include "scenes/start_space_scene.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "ads/script_ad_native.h"
#include "core/data_manager.h"
#include "level/game_controller.h"
#include "level/game_ui_manager.h"
#include "level/img_heart.h"
#include "level/panel_game_over.h"
#include "level/panel_over_time.h"
#include "level/panel_resurgence.h"
#include "level/player_controller.h"
#include "localization/get_i18n.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/raw_image.h"
#include "platform/scene_manager.h"
#include "scenes/animation_callback.h"
#include "scenes/dev_tools.h"
#include "scenes/scene_kit.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::PrimitiveShape;
using Platform::Transform;
using namespace Kit;

// The room: floor on the x/z plane, 10 x 10 units, walls 3 high; the runner waits at the centre.
constexpr float kHalf = 5.0f;
constexpr float kWallHeight = 3.0f;
constexpr float kDoorWidth = 1.6f;
constexpr float kDoorHeight = 2.4f;
constexpr float kSpot = 4.4f;       // doorway spots, from the centre
constexpr float kStopShort = 1.4f;  // a runner through a wrong door stops this far before its spot

const Color kWallColor{0.82f, 0.78f, 0.72f, 1.0f};
const Color kFloorColor{0.62f, 0.55f, 0.48f, 1.0f};
// Black, so that a door shows exactly its emission colour whatever the light.
const Color kDoorColor{0.0f, 0.0f, 0.0f, 1.0f};
const Color kSymbolColor{0.12f, 0.12f, 0.14f, 1.0f};
const Color kFrameColor{0.3f, 0.22f, 0.16f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
const Color kCard{0.16f, 0.18f, 0.26f, 0.96f};
const Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const Color kSilverBlue{0.45f, 0.7f, 1.0f, 1.0f};
const Color kGreen{0.3f, 0.75f, 0.35f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.2f, 1.0f};
const Color kGrey{0.5f, 0.5f, 0.55f, 1.0f};
const Color kHeartRed{0.9f, 0.2f, 0.3f, 1.0f};

glm::quat TurnY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat TurnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// A decoration in door space: the door's own scale is divided out, so symbols keep their shape.
glm::vec3 OnDoor(float width, float height) { return {width / kDoorWidth, height / kDoorHeight, 0.04f}; }

// One door in direction `id` (1 up, 2 right, 3 down, 4 left), facing the centre. Children 0 to 4 are the
// symbols of codes 0 to 4, child 5 the frame.
Platform::MeshRenderer* Door(GameObject* room, int id, glm::vec3 position, float turn) {
    Platform::MeshRenderer* door = Solid("door" + std::to_string(id), room, PrimitiveShape::Quad, position,
                                         {kDoorWidth, kDoorHeight, 1.0f}, kDoorColor);
    door->material().SetColor("_EmissionColor", Color::Black());
    GameObject* o = door->gameObject();
    o->transform()->localRotation = TurnY(turn);
    const glm::vec3 front{0.0f, 0.15f, -0.02f};  // a little above the middle, in front of the door
    Solid("Circle", o, PrimitiveShape::Sphere, front, OnDoor(0.55f, 0.55f), kSymbolColor);   // code 0
    Solid("Square", o, PrimitiveShape::Box, front, OnDoor(0.5f, 0.5f), kSymbolColor);        // code 1
    Solid("Bar", o, PrimitiveShape::Capsule, front, OnDoor(0.28f, 0.3f), kSymbolColor);      // code 2
    // A turned square under the door's non-uniform scale would be sheared: the holder divides the
    // scale out, so the shape inside is a true square on its corner.
    GameObject* diamond = GameObject::Create("Diamond", o);                                   // code 3
    diamond->transform()->localPosition = front;
    diamond->transform()->localScale = {1.0f / kDoorWidth, 1.0f / kDoorHeight, 1.0f};
    Solid("Shape", diamond, PrimitiveShape::Box, {0, 0, 0}, {0.4f, 0.4f, 0.04f}, kSymbolColor)
        ->transform()->localRotation = TurnZ(45.0f);
    GameObject* cross = GameObject::Create("Cross", o);                                       // code 4
    cross->transform()->localPosition = front;
    Solid("Across", cross, PrimitiveShape::Box, {0, 0, 0}, OnDoor(0.6f, 0.13f), kSymbolColor);
    Solid("Down", cross, PrimitiveShape::Box, {0, 0, 0}, OnDoor(0.13f, 0.6f), kSymbolColor);
    // Wholly behind the door's plane, so its front face never fights the door for the same pixels.
    Solid("Frame", o, PrimitiveShape::Box, {0.0f, 0.0f, 0.05f}, {1.14f, 1.08f, 0.06f}, kFrameColor);
    // Until the first topic sets them up, no symbol shows.
    for (int c = 0; c < 5; ++c) o->transform()->GetChild(c)->gameObject()->SetActive(false);
    DevTools::AddDoorTools(o);
    return door;
}

// A doorway spot with its stop point, `inward` pointing to the centre.
Transform* Spot(GameObject* room, const std::string& name, glm::vec3 position, glm::vec3 inward) {
    GameObject* spot = GameObject::Create(name, room);
    spot->transform()->localPosition = position;
    GameObject::Create("stopPoint", spot)->transform()->localPosition = inward * kStopShort;
    return spot->transform();
}

// A counter digit: ten glyph children "0" to "9", none shown until the first topic.
Transform* Digit(GameObject* room, const std::string& name, float x) {
    GameObject* digit = GameObject::Create(name, room);
    digit->transform()->localPosition = {x, kDoorHeight + 0.35f, kHalf - 0.06f};
    for (int d = 0; d < 10; ++d) {
        Platform::MeshRenderer* glyph = Solid(std::to_string(d), digit, PrimitiveShape::DigitGlyph, {0, 0, 0},
                                              {0.45f, 0.45f, 0.45f}, Color::White());
        glyph->digit = d;
        glyph->material().SetColor("_EmissionColor", {0.9f, 0.9f, 0.9f, 1.0f});
        glyph->gameObject()->SetActive(false);
    }
    return digit->transform();
}

// The label shows the string table's text for `key` ("level.<panel>.<part>"); the text it was built
// with stays as the fallback.
Platform::Text* Localized(Platform::Text* label, const std::string& key) {
    label->gameObject()->AddComponent<GetI18N>()->key = key;
    return label;
}

// A button whose caption comes from the string table.
Platform::Button* LocalizedButton(const std::string& name, GameObject* parent, const std::string& caption,
                                  glm::vec2 size, glm::vec2 position, Color color, const std::string& key) {
    Platform::Button* button = ButtonWidget(name, parent, caption, size, position, color);
    Localized(button->transform()->Find("Text")->gameObject()->GetComponent<Platform::Text>(), key);
    return button;
}

// A panel: a shade over the whole screen with a card in the middle, its title keyed "level.<name>.title";
// hidden.
GameObject* Panel(GameObject* canvas, const std::string& name, glm::vec2 card, const std::string& title) {
    GameObject* panel = Stretched(name, canvas);
    Picture(panel, kShade);  // takes the clicks that miss the card's buttons
    GameObject* back = Widget("Card", panel, card);
    Picture(back, kCard);
    if (!title.empty())
        Localized(Label(Widget("Title", panel, {card.x - 80.0f, 140.0f}, {0, card.y / 2 - 110.0f}), title, 64),
                  "level." + name + ".title");
    panel->SetActive(false);
    return panel;
}

// The HUD's exits of the success and wait panels: home on the left, replay on the right.
void Exits(GameObject* panel, GameUIManager* hud, void (GameUIManager::*home)(), float y) {
    const std::string keys = "level." + panel->name + ".";
    LocalizedButton("btnHome", panel, "Home", {360, 150}, {-210, y}, kGrey, keys + "btnHome")->onClick.AddListener(hud, home);
    LocalizedButton("btnAgain", panel, "Again", {360, 150}, {210, y}, kGreen, keys + "btnAgain")
        ->onClick.AddListener(hud, &GameUIManager::OnClickAgain);
}

// A result picture of the success panel, with the world-unlock notice that replaces its "btn_OK".
GameObject* ResultPicture(GameObject* panel, const std::string& name, Color color, const std::string& caption,
                          const std::string& notice, GameUIManager* hud, GameObject** noticeOut) {
    GameObject* picture = Widget(name, panel, {600, 520}, {0, 120});
    Picture(picture, color);
    const std::string keys = "level." + panel->name + ".";
    Localized(Label(Widget("Caption", picture, {560, 120}, {0, 150}), caption, 60, kSymbolColor), keys + name);
    if (!notice.empty()) {
        GameObject* text = Widget(notice, picture, {560, 110}, {0, -170});
        Localized(Label(text, "New world unlocked!", 48, kSymbolColor), keys + "txtUnlock");
        text->SetActive(false);
        *noticeOut = text;
    }
    LocalizedButton("btn_OK", picture, "OK", {260, 110}, {0, -170}, kGreen, keys + "btn_OK")
        ->onClick.AddListener(hud, &GameUIManager::ReturnMainMenuClose);
    picture->SetActive(false);
    return picture;
}

void BuildRoom(GameController* gc, PlayerController* runner) {
    GameObject* room = GameObject::Create("Room");
    gc->floor = Solid("floor", room, PrimitiveShape::Box, {0, -0.05f, 0}, {2 * kHalf, 0.1f, 2 * kHalf}, kFloorColor);
    const float mid = kWallHeight / 2;
    gc->wall = Solid("wall", room, PrimitiveShape::Box, {0, mid, kHalf + 0.1f}, {2 * kHalf + 0.4f, kWallHeight, 0.2f}, kWallColor);
    gc->wall1 = Solid("wall1", room, PrimitiveShape::Box, {kHalf + 0.1f, mid, 0}, {0.2f, kWallHeight, 2 * kHalf}, kWallColor);
    // The near wall stays low, so the camera behind it sees over it.
    gc->wall2 = Solid("wall2", room, PrimitiveShape::Box, {0, 0.4f, -kHalf - 0.1f}, {2 * kHalf + 0.4f, 0.8f, 0.2f}, kWallColor);
    gc->wall3 = Solid("wall3", room, PrimitiveShape::Box, {-kHalf - 0.1f, mid, 0}, {0.2f, kWallHeight, 2 * kHalf}, kWallColor);
    // The cornice over the far wall, behind the counter.
    gc->wall4 = Solid("wall4", room, PrimitiveShape::Box, {0, kWallHeight + 0.15f, kHalf + 0.2f}, {2 * kHalf + 0.4f, 0.3f, 0.4f}, kWallColor);

    const float doorY = kDoorHeight / 2;
    const float face = kHalf - 0.02f;
    gc->door1 = Door(room, 1, {0, doorY, face}, 0.0f);
    gc->door2 = Door(room, 2, {face, doorY, 0}, 90.0f);
    // The down door stands on the near wall between the camera and the room: it faces the camera.
    gc->door3 = Door(room, 3, {0, doorY, -face}, 0.0f);
    gc->door4 = Door(room, 4, {-face, doorY, 0}, -90.0f);

    runner->upPos = Spot(room, "upPos", {0, 0, kSpot}, {0, 0, -1});
    runner->rightPos = Spot(room, "rightPos", {kSpot, 0, 0}, {-1, 0, 0});
    runner->downPos = Spot(room, "downPos", {0, 0, -kSpot}, {0, 0, 1});
    runner->leftPos = Spot(room, "leftPos", {-kSpot, 0, 0}, {1, 0, 0});
    runner->centerPos = Spot(room, "centerPos", {0, 0, 0}, {0, 0, 0});

    gc->number1 = Digit(room, "number1", -0.3f);
    gc->number2 = Digit(room, "number2", 0.3f);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->localPosition = {0.0f, 11.0f, -10.5f};
    camera->transform()->LookAt({0.0f, 0.0f, -0.5f});
    camera->AddComponent<Platform::Camera>();
}

// The runner: child 0 the live figure, child 1 the dead one (hidden); it starts in the down doorway.
void BuildRunner(PlayerController* runner) {
    GameObject* body = runner->gameObject();
    body->transform()->localPosition = {0, 0, -kSpot};
    Platform::MeshRenderer* live = Solid("animator", body, PrimitiveShape::Capsule, {0, 0.55f, 0}, {0.5f, 0.55f, 0.5f}, kOrange);
    runner->animator = live->gameObject()->AddComponent<Platform::Animator>();
    Platform::MeshRenderer* dead = Solid("animationDie", body, PrimitiveShape::Capsule, {0, 0.25f, 0}, {0.5f, 0.55f, 0.5f}, kGrey);
    dead->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    runner->animationDie = dead->gameObject()->AddComponent<Platform::Animator>();
    dead->gameObject()->SetActive(false);
}

void BuildHud(GameObject* canvas, GameUIManager* hud) {
    GameObject* topicBack = Widget("TopicBack", canvas, {1020, 300}, {0, -200}, {0.5f, 1.0f});
    Picture(topicBack, {0.0f, 0.0f, 0.0f, 0.45f});
    hud->txtTopic = Label(Widget("txtTopic", topicBack, {960, 260}), "", 54);
    GameObject* bar = Widget("CountdownBar", canvas, {900, 40}, {0, -385}, {0.5f, 1.0f});
    Picture(bar, {0.1f, 0.1f, 0.1f, 0.7f});
    hud->imgCountdown = Picture(Stretched("imgCountdown", bar), Color::White());
    hud->imgCountdown->type = Platform::Image::Type::Filled;
    hud->imgCountdown->fillMethod = Platform::Image::FillMethod::Horizontal;
    hud->imgCountdown->raycastTarget = false;
}

// The game-over panel, with the heart counter inside it (it must be active whenever the panel can
// spend a heart).
void BuildGameOver(GameObject* canvas, GameUIManager* hud, PlayerController* runner) {
    GameObject* panel = Panel(canvas, "panelGameOver", {860, 1300}, "Revive?");
    auto* gameOver = panel->AddComponent<PanelGameOver>();
    gameOver->playerController = runner;
    gameOver->gameUIManager = hud;
    hud->panelGameOver = panel;

    Localized(Label(Widget("TopicsLeft", panel, {700, 70}, {0, 400}), "Topics left", 44, kGrey),
              "level.panelGameOver.topicsLeft");
    hud->Txt_Numerator = Label(Widget("Txt_Numerator", panel, {300, 180}, {0, 300}), "0", 120);

    GameObject* heart = Widget("ImgHeart", panel, {300, 130}, {0, 120});
    auto* imgHeart = heart->AddComponent<ImgHeart>();
    Picture(Widget("Icon", heart, {110, 110}, {-70, 0}), kHeartRed, "Texture/heart");
    Label(Widget("Text", heart, {150, 110}, {70, 0}), "0", 72);
    GameObject* animation = Widget("heartAminator", heart, {320, 320}, {0, 0});
    Picture(animation, kHeartRed, "Texture/heart")->raycastTarget = false;
    auto* clip = animation->AddComponent<Platform::Animation>();
    clip->clip = "heart";
    clip->length = 1.0;
    clip->unscaledTime = true;  // it plays while the level is frozen
    clip->SetEndEvent(animation->AddComponent<AnimationCallback>(), &AnimationCallback::AddHearCallback);
    animation->SetActive(false);
    imgHeart->heartAminator = animation;

    gameOver->btnResurgence = LocalizedButton("btnResurgence", panel, "Revive for a heart", {640, 150}, {0, -100},
                                              kHeartRed, "level.panelGameOver.btnResurgence");
    gameOver->btnKanGuangGao = LocalizedButton("btnKanGuangGao", panel, "Watch a video", {640, 150}, {0, -290}, kGreen,
                                               "level.panelGameOver.btnKanGuangGao");
    gameOver->btnClose =
        LocalizedButton("btnClose", panel, "Give up", {420, 120}, {0, -470}, kGrey, "level.panelGameOver.btnClose");
}

// The native ad view, with the six children its component fills.
void BuildNativeAd(GameObject* parent) {
    GameObject* view = Widget("NativeAd", parent, {820, 420}, {0, -360});
    Picture(view, {1, 1, 1, 0.95f});
    Widget("RawImage_DaTu", view, {360, 300}, {-210, 20})->AddComponent<Platform::RawImage>();
    Label(Widget("Text_TiMu", view, {400, 80}, {190, 130}), "", 40, kSymbolColor, Platform::TextAnchor::MiddleLeft);
    Label(Widget("Text_NeiRong", view, {400, 140}, {190, 20}), "", 30, kSymbolColor, Platform::TextAnchor::UpperLeft);
    GameObject* action = Widget("Text_Button", view, {300, 80}, {190, -120});
    Label(action, "", 34, Color::White());
    Widget("RawImage_JIanTou", view, {40, 40}, {390, 190})->AddComponent<Platform::RawImage>();
    Label(Widget("Text_WangZhi", view, {400, 50}, {-190, -180}), "", 26, kGrey, Platform::TextAnchor::MiddleLeft);
    // On the wait panel's first showing it asks for a native advertisement, and hides itself without one.
    view->AddComponent<Script::Game::UI::ScriptAdNative>();
}

void BuildPanels(GameObject* canvas, GameUIManager* hud, GameController* gc, PlayerController* runner) {
    BuildGameOver(canvas, hud, runner);

    GameObject* wait = Panel(canvas, "panelWait", {860, 1300}, "Out of luck");
    Localized(Label(Widget("Message", wait, {700, 200}, {0, 300}), "Try the level again?", 50),
              "level.panelWait.message");
    Exits(wait, hud, &GameUIManager::ReturnMainMenu, 40);
    BuildNativeAd(wait);
    hud->panelWait = wait;

    GameObject* succeed = Panel(canvas, "panelSucceed", {860, 1300}, "Level complete");
    ResultPicture(succeed, "img_Yeall", kGold, "Gold!", "txtUnlock", hud, &hud->txtUnlock);
    ResultPicture(succeed, "img_Blue", kSilverBlue, "Silver", "txtUnlockblue", hud, &hud->txtUnlockblue);
    ResultPicture(succeed, "img_YeallOne", kGold, "Gold! +3 hearts", "", hud, nullptr);
    Exits(succeed, hud, &GameUIManager::ReturnMainMenuClose, -420);
    hud->panelSucceed = succeed;

    GameObject* resurgence = Panel(canvas, "panelResurgence", {760, 600}, "Ready?");
    auto* carryOn = resurgence->AddComponent<PanelResurgence>();
    carryOn->gameController = gc;
    carryOn->btnResurgence = LocalizedButton("btnResurgence", resurgence, "Continue", {520, 160}, {0, -80}, kGreen,
                                             "level.panelResurgence.btnResurgence");
    carryOn->btnResurgence->onClick.AddListener(carryOn, &PanelResurgence::OnClickBtnResurgence);
    hud->panelResurgence = resurgence;

    // The hint of the tutorial's first play; its first child carries the button the HUD listens to.
    GameObject* hint = Stretched("panelTiShi", canvas);
    Picture(hint, kShade);
    LocalizedButton("btnTiShi", hint, "Got it", {440, 160}, {0, -520}, kGreen, "level.panelTiShi.btnTiShi");
    Localized(Label(Widget("Hint", hint, {900, 520}, {0, 120}),
                    "Read the topic, then swipe toward the door that answers it.\n"
                    "If the answer is to stand still, let the time run out.",
                    52),
              "level.panelTiShi.hint");
    hint->SetActive(false);
    hud->panelTiShi = hint;

    // The time-out panel: no play opens it, it waits hidden.
    GameObject* overTime = Panel(canvas, "panelOverTime", {860, 1000}, "Time is up");
    auto* late = overTime->AddComponent<PanelOverTime>();
    late->gameController = gc;
    late->btnResurgence = LocalizedButton("btnResurgence", overTime, "+0.5 s for a heart", {640, 150}, {0, 60},
                                          kHeartRed, "level.panelOverTime.btnResurgence");
    late->btnKanGuangGao = LocalizedButton("btnKanGuangGao", overTime, "+0.5 s", {640, 150}, {0, -130}, kGreen,
                                           "level.panelOverTime.btnKanGuangGao");
    late->btnGiveUp =
        LocalizedButton("btnGiveUp", overTime, "Give up", {420, 120}, {0, -320}, kGrey, "level.panelOverTime.btnGiveUp");
}

}  // namespace

std::string LevelProblem(int32_t level) {
    DataManager* dm = DataManager::Instance();
    if (level < 0 || static_cast<size_t>(level) >= dm->levelDatas.size())
        return "level " + std::to_string(level) + " is not in the level list (" + std::to_string(dm->levelDatas.size()) +
               " levels)";
    const std::string& file = dm->levelDatas[static_cast<size_t>(level)].topicData;
    if (dm->LoadStartData(file).empty())
        return "level " + std::to_string(level) + " has no topics (Datas/" + file + " is missing, empty or broken)";
    return {};
}

void BuildStartSpace() {
    if (const std::string problem = LevelProblem(DataManager::Instance()->level); !problem.empty()) {
        Platform::Log::Error("StartSpace not built: " + problem + "; back to MainMenu");
        Platform::SceneManager::LoadScene("MainMenu");
        return;
    }

    // Creation order matters: the HUD's listeners must come before the controller's (at the level end it
    // reads the tutorial's stored state before the result is recorded), so its component is created first.
    auto* hud = GameObject::Create("GameUIManager")->AddComponent<GameUIManager>();
    auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
    auto* runner = GameObject::Create("PlayerController")->AddComponent<PlayerController>();
    runner->gameController = gc;
    gc->playerController = runner;
    hud->gameController = gc;

    BuildRoom(gc, runner);
    BuildRunner(runner);

    GameObject* canvas = Canvas("Canvas");
    BuildHud(canvas, hud);
    BuildPanels(canvas, hud, gc, runner);
}

}  // namespace Scenes
