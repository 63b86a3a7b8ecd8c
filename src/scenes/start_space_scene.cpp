#include "scenes/start_space_scene.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "ads/script_ad_native.h"
#include "core/data_manager.h"
#include "level/game_controller.h"
#include "level/confetti_burst.h"
#include "level/count_up.h"
#include "level/game_ui_manager.h"
#include "level/level_feedback.h"
#include "level/medal_shine.h"
#include "level/offer_countdown.h"
#include "level/img_heart.h"
#include "level/panel_game_over.h"
#include "level/panel_over_time.h"
#include "level/panel_resurgence.h"
#include "level/player_controller.h"
#include "level/room_camera.h"
#include "level/swipe_hint.h"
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
#include "scenes/door_symbols.h"
#include "scenes/palette.h"
#include "scenes/scene_fade.h"
#include "scenes/scene_kit.h"
#include "scenes/sprites.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::PrimitiveShape;
using Platform::Transform;
using namespace Kit;
using namespace Palette;

// Where every widget of the level's canvas sits, one table per panel: a layout change happens here and
// nowhere else. The panels' titles sit 110 units below their card's top edge.
const struct {
    Placement topicBack{.size = {1020, 300}, .position = {0, -200}, .anchor = kTopEdge};
    Placement txtTopic{.size = {960, 260}};
    Placement countdownBar{.size = {900, 48}, .position = {0, -385}, .anchor = kTopEdge};
    Placement countdownFill{.size = {888, 36}};  // inside the bar
} kHudLayout;

const struct {
    PanelFrame frame{.card = {.size = {860, 1300}}, .title = {.size = {780, 140}, .position = {0, 540}}};
    Placement topicsLeft{.size = {700, 70}, .position = {0, 400}};
    Placement txtNumerator{.size = {300, 180}, .position = {0, 300}};
    Placement imgHeart{.size = {300, 130}, .position = {0, 120}};
    Placement heartIcon{.size = {110, 110}, .position = {-70, 0}};   // in imgHeart
    Placement heartCount{.size = {150, 110}, .position = {70, 0}};   // in imgHeart
    Placement heartAnimation{.size = {320, 320}};                    // in imgHeart
    Placement btnResurgence{.size = {640, 150}, .position = {0, -100}};
    Placement btnKanGuangGao{.size = {640, 150}, .position = {0, -290}};
    Placement btnClose{.size = {420, 132}, .position = {0, -470}};
    // The offer's seconds: a ring around the two revive buttons, 14 units thick.
    Placement offerTime{.size = {700, 400}, .position = {0, -195}};
    float ringWidth = 14.0f;
} kGameOverLayout;

const struct {
    PanelFrame frame{.card = {.size = {860, 1300}}, .title = {.size = {780, 140}, .position = {0, 540}}};
    Placement message{.size = {700, 200}, .position = {0, 300}};
    Placement btnHome{.size = {360, 150}, .position = {-210, 40}};
    Placement btnAgain{.size = {360, 150}, .position = {210, 40}};
    // The native advertisement and its six parts (in the view).
    Placement nativeAd{.size = {820, 420}, .position = {0, -360}};
    Placement bigPicture{.size = {360, 300}, .position = {-210, 20}};
    Placement headline{.size = {400, 80}, .position = {190, 150}};
    Placement body{.size = {400, 170}, .position = {190, 15}};
    Placement action{.size = {300, 80}, .position = {190, -130}};
    Placement adMark{.size = {40, 40}, .position = {390, 190}};
    Placement source{.size = {400, 60}, .position = {-190, -178}};
} kWaitLayout;

const struct {
    PanelFrame frame{.card = {.size = {860, 1300}}, .title = {.size = {780, 140}, .position = {0, 540}}};
    // Each result picture, with its caption, its world-unlock notice and the "btn_OK" in the same place.
    Placement picture{.size = {600, 560}, .position = {0, 110}};
    Placement glow{.size = {420, 420}, .position = {0, 110}};   // in the picture
    Placement medal{.size = {240, 240}, .position = {0, 110}};  // in the picture
    Placement caption{.size = {560, 100}, .position = {0, -70}};
    Placement notice{.size = {560, 100}, .position = {0, -190}};
    Placement btnOk{.size = {300, 132}, .position = {0, -190}};
    Placement btnHome{.size = {360, 150}, .position = {-210, -420}};
    Placement btnAgain{.size = {360, 150}, .position = {210, -420}};
    Placement btnNext{.size = {560, 132}, .position = {0, -575}};
    // Over the medal: its burst of confetti and its sparkles (in the picture).
    Placement confetti{.size = {10, 10}, .position = {0, 110}};
    Placement confettiPiece{.size = {22, 34}};
    Placement shine{.size = {240, 240}, .position = {0, 110}};
    Placement sparkle{.size = {70, 70}};
    // The totals the level's medals and hearts count into: a row under the title, one group each.
    Placement totals{.size = {780, 80}, .position = {0, 430}};
    Placement totalGroup{.size = {240, 90}};
    Placement totalIcon{.size = {64, 64}, .position = {-50, 0}};
    Placement totalLabel{.size = {130, 90}, .position = {45, 0}};
} kSucceedLayout;

const struct {
    PanelFrame frame{.card = {.size = {760, 600}}, .title = {.size = {680, 140}, .position = {0, 190}}};
    Placement btnResurgence{.size = {520, 160}, .position = {0, -80}};
} kResurgenceLayout;

// Over the room and the HUD, under the panels: the red veil of a failure and the time-out's stamp.
const struct {
    Placement timeUp{.size = {760, 220}, .position = {0, 180}};
} kFeedbackLayout;

const struct {
    Placement btnTiShi{.size = {440, 160}, .position = {0, -520}};
    Placement hint{.size = {900, 520}, .position = {0, 120}};
    Placement finger{.size = {200, 200}, .position = {0, -250}};  // where its swipe is centred
} kTiShiLayout;

const struct {
    PanelFrame frame{.card = {.size = {860, 1000}}, .title = {.size = {780, 140}, .position = {0, 390}}};
    Placement btnResurgence{.size = {640, 150}, .position = {0, 60}};
    Placement btnKanGuangGao{.size = {640, 150}, .position = {0, -130}};
    Placement btnGiveUp{.size = {420, 132}, .position = {0, -320}};
} kOverTimeLayout;

// The room: floor on the x/z plane, 10 x 10 units, walls 3 high; the runner waits at the centre.
constexpr float kHalf = 5.0f;
constexpr float kWallHeight = 3.5f;
constexpr float kDoorWidth = DoorSymbols::kFaceWidth;
constexpr float kDoorHeight = DoorSymbols::kFaceHeight;
// The remaining-topic counter over the up door: digits tall enough to read at a glance on a phone, on a
// dark plate between the door's lintel and the wall's top.
constexpr float kDigitHeight = 0.72f;
constexpr float kDigitStep = 0.64f;  // from one digit's middle to the other's
constexpr float kCounterY = kDoorHeight + 0.14f + 0.06f + kDigitHeight * 0.65f;
constexpr float kNearWall = 0.8f;   // the near wall's height: low, so the camera behind it sees over it
constexpr float kFramePost = 0.14f, kFrameDepth = 0.06f;  // the door frame's posts and lintel
constexpr float kFrameFront = kFrameDepth - 0.02f;        // how far the frame stands out of a door's face
const glm::vec3 kEye{0.0f, 11.0f, -10.5f};                // the camera, above and behind the near wall
const glm::vec3 kGaze{0.0f, 0.0f, -0.5f};                 // where it looks
constexpr float kSpot = 4.4f;       // doorway spots, from the centre
constexpr float kStopShort = 1.4f;  // a runner through a wrong door stops this far before its spot

glm::quat TurnY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// One door in direction `id` (1 up, 2 right, 3 down, 4 left), facing the centre. Children 0 to 4 are the
// symbols of codes 0 to 4, child 5 the frame. `hiddenBelow`: the height under which a nearer wall hides
// the door from the camera.
Platform::MeshRenderer* Door(GameObject* room, int id, glm::vec3 position, float turn, float hiddenBelow = 0.0f) {
    Platform::MeshRenderer* door = Solid("door" + std::to_string(id), room, PrimitiveShape::Quad, position,
                                         {kDoorWidth, kDoorHeight, 1.0f}, kDoor);
    door->material().SetColor("_EmissionColor", Color::Black());
    GameObject* o = door->gameObject();
    o->transform()->localRotation = TurnY(turn);
    DoorSymbols::Build(o, {.eye = kEye, .gaze = kGaze, .frameDepth = kFrameFront, .hiddenBelow = hiddenBelow});
    // The frame: two posts and a lintel standing out of the wall around the door, in world units (the
    // holder divides the door's scale out).
    GameObject* frame = GameObject::Create("Frame", o);
    frame->transform()->localScale = {1.0f / kDoorWidth, 1.0f / kDoorHeight, 1.0f};
    const float post = kFramePost, depth = kFrameDepth, x = kDoorWidth / 2 + post / 2, z = 0.02f - depth / 2;
    Solid("PostL", frame, PrimitiveShape::Box, {-x, post / 2, z}, {post, kDoorHeight + post, depth}, kDoorFrame);
    Solid("PostR", frame, PrimitiveShape::Box, {x, post / 2, z}, {post, kDoorHeight + post, depth}, kDoorFrame);
    Solid("Lintel", frame, PrimitiveShape::Box, {0, kDoorHeight / 2 + post / 2, z}, {kDoorWidth + 2 * post, post, depth},
          kDoorFrame);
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
    digit->transform()->localPosition = {x, kCounterY, kHalf - 0.08f};  // 3 cm before the plate's face
    for (int d = 0; d < 10; ++d) {
        Platform::MeshRenderer* glyph = Solid(std::to_string(d), digit, PrimitiveShape::DigitGlyph, {0, 0, 0},
                                              {kDigitHeight, kDigitHeight, kDigitHeight}, Color::White());
        glyph->digit = d;
        glyph->material().SetColor("_EmissionColor", kDigitGlow);
        glyph->gameObject()->SetActive(false);
    }
    return digit->transform();
}

// A short entrance animation `clip` on the object, played each time it is shown; it calls nothing.
void Entrance(GameObject* object, const std::string& clip, double seconds) {
    auto* animation = object->AddComponent<Platform::Animation>();
    animation->clip = clip;
    animation->length = seconds;
}

// The string-table key of a part of a level panel: "level.<panel>.<part>".
std::string Key(const GameObject* panel, const std::string& part) { return "level." + panel->name + "." + part; }

// A level panel with its title keyed "level.<name>.title"; hidden.
GameObject* LevelPanel(GameObject* canvas, const std::string& name, const PanelFrame& frame, const std::string& title) {
    return Panel(canvas, name, frame, "level." + name + ".title", title);
}

RoomCamera* BuildRoom(GameController* gc, PlayerController* runner) {
    GameObject* room = GameObject::Create("Room");
    gc->floor = Solid("floor", room, PrimitiveShape::Box, {0, -0.05f, 0}, {2 * kHalf, 0.1f, 2 * kHalf}, kFloor);
    // The floor takes the world's material with the walls, in the material's floor look.
    gc->floor->look = "floor";
    // The ground the room stands on, as far as the camera sees.
    Platform::Material& ground =
        Solid("ground", room, PrimitiveShape::Box, {0, -0.3f, 0}, {80.0f, 0.2f, 80.0f}, kGround)->material();
    ground.texture = Sprites::kGround;
    ground.tiling = 2.5f;
    const float mid = kWallHeight / 2;
    gc->wall = Solid("wall", room, PrimitiveShape::Box, {0, mid, kHalf + 0.1f}, {2 * kHalf + 0.4f, kWallHeight, 0.2f}, kWall);
    gc->wall1 = Solid("wall1", room, PrimitiveShape::Box, {kHalf + 0.1f, mid, 0}, {0.2f, kWallHeight, 2 * kHalf}, kWall);
    gc->wall2 = Solid("wall2", room, PrimitiveShape::Box, {0, kNearWall / 2, -kHalf - 0.1f}, {2 * kHalf + 0.4f, kNearWall, 0.2f},
                      kWall);
    gc->wall3 = Solid("wall3", room, PrimitiveShape::Box, {-kHalf - 0.1f, mid, 0}, {0.2f, kWallHeight, 2 * kHalf}, kWall);
    // The cornice over the far wall, behind the counter.
    gc->wall4 = Solid("wall4", room, PrimitiveShape::Box, {0, kWallHeight + 0.15f, kHalf + 0.2f}, {2 * kHalf + 0.4f, 0.3f, 0.4f}, kWall);

    const float doorY = kDoorHeight / 2;
    const float face = kHalf - 0.02f;
    gc->door1 = Door(room, 1, {0, doorY, face}, 0.0f);
    gc->door2 = Door(room, 2, {face, doorY, 0}, 90.0f);
    // The down door stands on the near wall between the camera and the room: it faces the camera.
    gc->door3 = Door(room, 3, {0, doorY, -face}, 0.0f, kNearWall);
    gc->door4 = Door(room, 4, {-face, doorY, 0}, -90.0f);

    runner->upPos = Spot(room, "upPos", {0, 0, kSpot}, {0, 0, -1});
    runner->rightPos = Spot(room, "rightPos", {kSpot, 0, 0}, {-1, 0, 0});
    runner->downPos = Spot(room, "downPos", {0, 0, -kSpot}, {0, 0, 1});
    runner->leftPos = Spot(room, "leftPos", {-kSpot, 0, 0}, {1, 0, 0});
    runner->centerPos = Spot(room, "centerPos", {0, 0, 0}, {0, 0, 0});

    // A dark plate behind the remaining-topic counter, so its lit digits stand out from the wall.
    Solid("numberPlate", room, PrimitiveShape::Box, {0, kCounterY, kHalf - 0.03f},
          {kDigitStep + kDigitHeight * 0.9f, kDigitHeight * 1.3f, 0.04f}, kPlate);
    gc->number1 = Digit(room, "number1", -kDigitStep / 2);
    gc->number2 = Digit(room, "number2", kDigitStep / 2);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->localPosition = kEye;
    camera->transform()->LookAt(kGaze);
    auto* lens = camera->AddComponent<Platform::Camera>();
    lens->backgroundColor = kLevelBackground;
    // Nothing comes nearer than the near wall, ten units off: a near plane far out keeps the depth fine
    // enough, in the 16-bit depth of the scaled room a phone's many pixels draw, for the counter's digits
    // to stand clear of their plate instead of striping through it.
    lens->nearClipPlane = 1.0f;
    return camera->AddComponent<RoomCamera>();
}

// A figure of the runner facing +z, its feet at the origin: body, head with a cap whose brim points
// where it looks, two eyes, and limbs that hang from joint objects at hip and shoulder ("LegL", "LegR",
// "ArmL", "ArmR") for the renderer's pose to swing.
Platform::Animator* Figure(GameObject* parent, const std::string& name, const std::string& controller) {
    GameObject* figure = GameObject::Create(name, parent);
    auto* animator = figure->AddComponent<Platform::Animator>();
    animator->controller = controller;
    using P = PrimitiveShape;
    Solid("Body", figure, P::Capsule, {0, 0.98f, 0}, {0.56f, 0.34f, 0.42f}, kRunner);
    Solid("Belt", figure, P::Capsule, {0, 0.7f, 0}, {0.5f, 0.12f, 0.38f}, kRunnerTrousers);
    Solid("Head", figure, P::Sphere, {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, kRunnerSkin);
    Solid("Cap", figure, P::Sphere, {0, 1.6f, -0.02f}, {0.54f, 0.34f, 0.54f}, kRunnerCap);
    Solid("Brim", figure, P::Box, {0, 1.6f, 0.26f}, {0.42f, 0.05f, 0.28f}, kRunnerCap);
    for (float x : {-0.1f, 0.1f}) Solid(x < 0 ? "EyeL" : "EyeR", figure, P::Sphere, {x, 1.5f, 0.23f}, {0.08f, 0.1f, 0.06f}, kInk);
    for (float x : {-0.14f, 0.14f}) {
        GameObject* leg = GameObject::Create(x < 0 ? "LegL" : "LegR", figure);
        leg->transform()->localPosition = {x, 0.66f, 0};
        Solid("Leg", leg, P::Capsule, {0, -0.3f, 0}, {0.2f, 0.3f, 0.22f}, kRunnerTrousers);
        Solid("Shoe", leg, P::Box, {0, -0.6f, 0.05f}, {0.2f, 0.1f, 0.3f}, kRunnerShoe);
    }
    for (float x : {-0.36f, 0.36f}) {
        GameObject* arm = GameObject::Create(x < 0 ? "ArmL" : "ArmR", figure);
        arm->transform()->localPosition = {x, 1.2f, 0};
        Solid("Arm", arm, P::Capsule, {0, -0.22f, 0}, {0.15f, 0.22f, 0.15f}, kRunner);
        Solid("Hand", arm, P::Sphere, {0, -0.46f, 0}, {0.15f, 0.15f, 0.15f}, kRunnerSkin);
    }
    return animator;
}

// The runner: child 0 the live figure, child 1 the dead one (hidden); it starts in the down doorway.
void BuildRunner(PlayerController* runner) {
    GameObject* body = runner->gameObject();
    body->transform()->localPosition = {0, 0, -kSpot};
    runner->animator = Figure(body, "animator", "Runner");
    runner->animationDie = Figure(body, "animationDie", "RunnerDown");
    runner->animationDie->gameObject()->SetActive(false);
}

void BuildHud(GameObject* canvas, GameUIManager* hud) {
    const auto& at = kHudLayout;
    GameObject* topicBack = Widget("TopicBack", canvas, at.topicBack);
    Sliced(topicBack, kTopicBack, Sprites::kPanel, Sprites::kPanelBorder);
    hud->txtTopic = Label(Widget("txtTopic", topicBack, at.txtTopic), "", 54);
    GameObject* bar = Widget("CountdownBar", canvas, at.countdownBar);
    Sliced(bar, kBarBack, Sprites::kBar, Sprites::kBarBorder);
    // The fill keeps its rounded ends as it shrinks: a filled picture with a border slices its part.
    hud->imgCountdown = Picture(Widget("imgCountdown", bar, at.countdownFill), kCountdown, Sprites::kBar);
    hud->imgCountdown->type = Platform::Image::Type::Filled;
    hud->imgCountdown->border = Sprites::kBarBorder;
    hud->imgCountdown->fillMethod = Platform::Image::FillMethod::Horizontal;
    hud->imgCountdown->raycastTarget = false;
}

// A lit frame around each door, shown while a failure points out the right ones: "DoorLights/Light<i>".
void BuildDoorLights(LevelFeedback* feedback) {
    GameObject* lights = GameObject::Create("DoorLights");
    const float doorY = kDoorHeight / 2, face = kHalf - 0.02f;
    const struct {
        glm::vec3 at;
        float turn;
    } doors[4] = {{{0, doorY, face}, 0.0f}, {{face, doorY, 0}, 90.0f}, {{0, doorY, -face}, 0.0f}, {{-face, doorY, 0}, -90.0f}};
    const Color glow{1.0f, 0.95f, 0.55f, 1.0f};
    for (int d = 0; d < 4; ++d) {
        GameObject* light = GameObject::Create("Light" + std::to_string(d + 1), lights);
        light->transform()->localPosition = doors[d].at;
        light->transform()->localRotation = TurnY(doors[d].turn);
        // Just outside the door's own frame and a little into the room.
        const float bar = 0.12f, depth = 0.1f, x = kDoorWidth / 2 + 0.14f + bar / 2, z = -0.12f;
        const glm::vec3 parts[3][2] = {{{-x, bar / 2, z}, {bar, kDoorHeight + 0.3f, depth}},
                                       {{x, bar / 2, z}, {bar, kDoorHeight + 0.3f, depth}},
                                       {{0, kDoorHeight / 2 + 0.14f + bar / 2, z}, {kDoorWidth + 0.52f, bar, depth}}};
        const char* names[3] = {"PostL", "PostR", "Lintel"};
        for (int p = 0; p < 3; ++p)
            Solid(names[p], light, PrimitiveShape::Box, parts[p][0], parts[p][1], Color::White())
                ->material().SetColor("_EmissionColor", glow);
        light->SetActive(false);
        feedback->doorLights[d] = light;
    }
}

// The failure's red veil over the whole screen (clear until a failure) and the time-out's stamp.
void BuildFeedbackHud(GameObject* canvas, LevelFeedback* feedback) {
    const auto& at = kFeedbackLayout;
    feedback->flash = Picture(Stretched("hitFlash", canvas), Color(0.9f, 0.05f, 0.05f, 0.0f));
    feedback->flash->raycastTarget = false;
    GameObject* stamp = Widget("imgTimeUp", canvas, at.timeUp);
    Sliced(stamp, kHeartRed, Sprites::kButton, Sprites::kButtonBorder)->raycastTarget = false;
    Localized(stamp, "level.imgTimeUp.text", "Time's up!", 96, Color::White());
    stamp->SetActive(false);
    feedback->timeUp = stamp;
}

// The ring of the offer's seconds around its revive buttons: four filled bars that empty clockwise.
void BuildOfferTime(GameObject* panel, PanelGameOver* offer) {
    const auto& at = kGameOverLayout;
    GameObject* ring = Widget("OfferTime", panel, at.offerTime);
    const glm::vec2 size = at.offerTime.size;
    const float w = at.ringWidth;
    // Each side shows the end of its stretch of the clockwise path: the top's right part, the right
    // side's lower part, the bottom's left part, the left side's upper part.
    const struct {
        const char* name;
        Placement where;
        Platform::Image::FillMethod method;
        int origin;
    } sides[] = {
        {"Top", {.size = {size.x, w}, .position = {0, (size.y - w) / 2}}, Platform::Image::FillMethod::Horizontal, 1},
        {"Right", {.size = {w, size.y - 2 * w}, .position = {(size.x - w) / 2, 0}}, Platform::Image::FillMethod::Vertical, 0},
        {"Bottom", {.size = {size.x, w}, .position = {0, -(size.y - w) / 2}}, Platform::Image::FillMethod::Horizontal, 0},
        {"Left", {.size = {w, size.y - 2 * w}, .position = {-(size.x - w) / 2, 0}}, Platform::Image::FillMethod::Vertical, 1},
    };
    for (const auto& side : sides) {
        Platform::Image* bar = Picture(Widget(side.name, ring, side.where), kGreen);
        bar->type = Platform::Image::Type::Filled;
        bar->fillMethod = side.method;
        bar->fillOrigin = side.origin;
        bar->raycastTarget = false;
    }
    ring->AddComponent<OfferCountdown>()->offer = offer;
    // Under the heart counter, whose animation swells over the ring's top.
    if (Transform* heart = panel->transform()->Find("ImgHeart")) ring->transform()->SetSiblingIndex(heart->GetSiblingIndex());
}

// The game-over panel, with the heart counter inside it (it must be active whenever the panel can
// spend a heart). Its three buttons are wired by its PanelGameOver.
void BuildGameOver(GameObject* canvas, GameUIManager* hud, PlayerController* runner) {
    const auto& at = kGameOverLayout;
    GameObject* panel = LevelPanel(canvas, "panelGameOver", at.frame, "Revive?");
    auto* gameOver = panel->AddComponent<PanelGameOver>();
    gameOver->playerController = runner;
    gameOver->gameUIManager = hud;
    hud->panelGameOver = panel;

    Localized(Widget("TopicsLeft", panel, at.topicsLeft), Key(panel, "topicsLeft"), "Rooms left", 44, kQuiet);
    hud->Txt_Numerator = Label(Widget("Txt_Numerator", panel, at.txtNumerator), "0", 120);

    GameObject* heart = Widget("ImgHeart", panel, at.imgHeart);
    auto* imgHeart = heart->AddComponent<ImgHeart>();
    Sliced(heart, kCounterBack, Sprites::kBar, Sprites::kBarBorder)->raycastTarget = false;
    Icon("Icon", heart, at.heartIcon, Sprites::kHeart, kHeartRed);
    Label(Widget("Text", heart, at.heartCount), "0", 72);
    imgHeart->heartAminator = HeartAnimation(heart, "heartAminator", at.heartAnimation);

    gameOver->btnResurgence = LocalizedButton("btnResurgence", panel, at.btnResurgence, kHeartRed,
                                              Key(panel, "btnResurgence"), "Revive for a heart", Sprites::kHeart);
    gameOver->btnKanGuangGao = LocalizedButton("btnKanGuangGao", panel, at.btnKanGuangGao, kGreen,
                                               Key(panel, "btnKanGuangGao"), "Watch a video", Sprites::kVideo);
    gameOver->btnClose = LocalizedButton("btnClose", panel, at.btnClose, kGrey, Key(panel, "btnClose"), "Give up");
    BuildOfferTime(panel, gameOver);
}

// The native ad view, with the six children its component fills.
void BuildNativeAd(GameObject* parent) {
    const auto& at = kWaitLayout;
    GameObject* view = Widget("NativeAd", parent, at.nativeAd);
    Sliced(view, kNativeAdBack, Sprites::kPanel, Sprites::kPanelBorder);
    Widget("RawImage_DaTu", view, at.bigPicture)->AddComponent<Platform::RawImage>();
    Label(Widget("Text_TiMu", view, at.headline), "", 40, kSymbol, Platform::TextAnchor::MiddleLeft);
    Label(Widget("Text_NeiRong", view, at.body), "", 36, kSymbol, Platform::TextAnchor::UpperLeft);
    // The call to action reads as a button: its label sits on a backing of its own.
    Sliced(Widget("ActionBacking", view, at.action), kGreen, Sprites::kButton, Sprites::kButtonBorder);
    Label(Widget("Text_Button", view, at.action), "", 36, Color::White());
    Widget("RawImage_JIanTou", view, at.adMark)->AddComponent<Platform::RawImage>();
    Label(Widget("Text_WangZhi", view, at.source), "", 36, kQuietOnLight, Platform::TextAnchor::MiddleLeft);
    // On the wait panel's first showing it asks for a native advertisement, and hides itself without one.
    view->AddComponent<Script::Game::UI::ScriptAdNative>();
}

// The wait panel: no revive is left; home without an advertisement, or the level again.
void BuildWait(GameObject* canvas, GameUIManager* hud) {
    const auto& at = kWaitLayout;
    GameObject* wait = LevelPanel(canvas, "panelWait", at.frame, "Out of luck");
    Localized(Widget("Message", wait, at.message), Key(wait, "message"), "Try the level again?", 50);
    LocalizedButton("btnHome", wait, at.btnHome, kGrey, Key(wait, "btnHome"), "Home")
        ->onClick.AddListener(hud, &GameUIManager::ReturnMainMenu);
    LocalizedButton("btnAgain", wait, at.btnAgain, kGreen, Key(wait, "btnAgain"), "Again")
        ->onClick.AddListener(hud, &GameUIManager::OnClickAgain);
    BuildNativeAd(wait);
    hud->panelWait = wait;
}

// The sparkles around a medal and the breathing of its light; a gold medal shines more than a silver one.
void Shine(GameObject* picture, Platform::Image* glow, bool gold) {
    const auto& at = kSucceedLayout;
    GameObject* shine = Widget("Shine", picture, at.shine);
    auto* medalShine = shine->AddComponent<MedalShine>();
    medalShine->glow = glow;
    medalShine->strength = gold ? 1.0f : 0.45f;
    // Around the medal's rim, clockwise from its top right.
    const glm::vec2 gold5[] = {{90, 95}, {118, -30}, {40, -112}, {-100, -70}, {-95, 80}};
    const glm::vec2 silver2[] = {{90, 95}, {-100, -70}};
    const int count = gold ? 5 : 2;
    for (int i = 0; i < count; ++i) {
        Placement where = at.sparkle;
        where.position = gold ? gold5[i] : silver2[i];
        Icon("Sparkle" + std::to_string(i), shine, where, Sprites::kGlow, Color::White());
    }
}

// The confetti that bursts out of a medal each time its picture shows: more and in more colours for gold.
void Confetti(GameObject* picture, bool gold) {
    const auto& at = kSucceedLayout;
    GameObject* burst = Widget("Confetti", picture, at.confetti);
    burst->AddComponent<ConfettiBurst>()->speed = gold ? 1700.0f : 1100.0f;
    const Color goldColours[] = {kGold, kHeartRed, kGreen, kSilverBlue, Color::White(), kCountdown};
    const Color silverColours[] = {kSilver, kSilverBlue, Color::White()};
    const int count = gold ? 44 : 16;
    for (int i = 0; i < count; ++i) {
        const Color c = gold ? goldColours[i % std::size(goldColours)] : silverColours[i % std::size(silverColours)];
        Picture(Widget("Piece" + std::to_string(i), burst, at.confettiPiece), c)->raycastTarget = false;
    }
}

// A result picture of the success panel: a medal in a soft light over its caption, with the world-unlock
// notice (none when `notice` is empty) that replaces its "btn_OK". The picture springs up when shown and
// the notice rises into place; the medal shines and bursts into confetti.
GameObject* ResultPicture(GameObject* panel, const std::string& name, Color color, const std::string& medal,
                          const std::string& caption, const std::string& notice, GameUIManager* hud) {
    const auto& at = kSucceedLayout;
    const bool gold = medal == Sprites::kGold;
    GameObject* picture = Widget(name, panel, at.picture);
    Sliced(picture, color, Sprites::kCard, Sprites::kCardBorder);
    Platform::Image* glow = Icon("Glow", picture, at.glow, Sprites::kGlow, kResultGlow);
    Icon("Medal", picture, at.medal, medal);
    Localized(Widget("Caption", picture, at.caption), Key(panel, name), caption, 60, kInk);
    GameObject* text = nullptr;
    if (!notice.empty()) {
        text = Widget(notice, picture, at.notice);
        Sliced(text, kNoticeBack, Sprites::kBar, Sprites::kBarBorder)->raycastTarget = false;
        Localized(text, Key(panel, "txtUnlock"), "New world unlocked!", 44, Color::White());
        Entrance(text, "notice", 0.6);
        text->SetActive(false);
    }
    LocalizedButton("btn_OK", picture, at.btnOk, kGreen, Key(panel, "btn_OK"), "OK")
        ->onClick.AddListener(hud, &GameUIManager::ReturnMainMenuClose);
    Shine(picture, glow, gold);
    Confetti(picture, gold);
    Entrance(picture, "result", 0.5);
    picture->SetActive(false);
    return text;
}

// The totals row: gold, silver and hearts, each counting up to what the level earned, an icon flying
// from the medal into its counter for each unit.
void Totals(GameObject* panel) {
    const auto& at = kSucceedLayout;
    GameObject* row = Widget("Totals", panel, at.totals);
    const struct {
        const char* name;
        const char* sprite;
        Color tint;
        CountUp::Total total;
        float x, delay;
    } groups[] = {{"Gold", Sprites::kGold, Color::White(), CountUp::Total::Gold, -260.0f, 0.6f},
                  {"Silver", Sprites::kSilver, Color::White(), CountUp::Total::Silver, 0.0f, 0.75f},
                  {"Heart", Sprites::kHeart, kHeartRed, CountUp::Total::Heart, 260.0f, 0.6f}};
    // The medal's centre, in a group's units.
    const glm::vec2 medal = at.picture.position + at.medal.position - at.totals.position;
    for (const auto& g : groups) {
        Placement where = at.totalGroup;
        where.position = {g.x, 0.0f};
        GameObject* group = Widget(g.name, row, where);
        Icon("Icon", group, at.totalIcon, g.sprite, g.tint);
        auto* counter = group->AddComponent<CountUp>();
        counter->total = g.total;
        counter->delay = g.delay;
        counter->label = Label(Widget("Text", group, at.totalLabel), "0", 56, Color::White(), Platform::TextAnchor::MiddleLeft);
        counter->flyer = Icon("Flyer", group, at.totalIcon, g.sprite, g.tint)->transform();
        counter->flyer->gameObject()->SetActive(false);
        counter->flyFrom = medal - glm::vec2(g.x, 0.0f);
        counter->flyTo = at.totalIcon.position;
    }
}

// The success panel: one result picture shows, home (past an interstitial) or the level again.
void BuildSucceed(GameObject* canvas, GameUIManager* hud) {
    const auto& at = kSucceedLayout;
    GameObject* succeed = LevelPanel(canvas, "panelSucceed", at.frame, "Level complete");
    hud->txtUnlock = ResultPicture(succeed, "img_Yeall", kGold, Sprites::kGold, "Gold!", "txtUnlock", hud);
    hud->txtUnlockblue =
        ResultPicture(succeed, "img_Blue", kSilverBlue, Sprites::kSilver, "Silver", "txtUnlockblue", hud);
    ResultPicture(succeed, "img_YeallOne", kGold, Sprites::kGold, "Gold! +3 hearts", "", hud);
    LocalizedButton("btnHome", succeed, at.btnHome, kGrey, Key(succeed, "btnHome"), "Home")
        ->onClick.AddListener(hud, &GameUIManager::ReturnMainMenuClose);
    LocalizedButton("btnAgain", succeed, at.btnAgain, kGreen, Key(succeed, "btnAgain"), "Again")
        ->onClick.AddListener(hud, &GameUIManager::OnClickAgain);
    Platform::Button* next = LocalizedButton("btnNext", succeed, at.btnNext, kSilverBlue, Key(succeed, "btnNext"), "Next");
    next->onClick.AddListener(hud, &GameUIManager::OnClickNext);
    next->gameObject()->SetActive(false);  // shown by the HUD when the world has a next level
    hud->btnNext = next->gameObject();
    Totals(succeed);
    hud->panelSucceed = succeed;
}

void BuildResurgence(GameObject* canvas, GameUIManager* hud, GameController* gc) {
    const auto& at = kResurgenceLayout;
    GameObject* resurgence = LevelPanel(canvas, "panelResurgence", at.frame, "Ready?");
    auto* carryOn = resurgence->AddComponent<PanelResurgence>();
    carryOn->gameController = gc;
    carryOn->btnResurgence = LocalizedButton("btnResurgence", resurgence, at.btnResurgence, kGreen,
                                             Key(resurgence, "btnResurgence"), "Continue");
    carryOn->btnResurgence->onClick.AddListener(carryOn, &PanelResurgence::OnClickBtnResurgence);
    hud->panelResurgence = resurgence;
}

// The hint of the tutorial's first play; its first child carries the button the HUD listens to (the
// HUD wires it when it shows the hint).
void BuildTiShi(GameObject* canvas, GameUIManager* hud) {
    const auto& at = kTiShiLayout;
    GameObject* hint = Stretched("panelTiShi", canvas);
    Picture(hint, kShade);
    LocalizedButton("btnTiShi", hint, at.btnTiShi, kGreen, Key(hint, "btnTiShi"), "Got it");
    Localized(Widget("Hint", hint, at.hint), Key(hint, "hint"),
              "Read the question, then swipe toward the door that answers it.\n"
              "If the answer is to stand still, let the time run out.",
              52);
    auto* swipe = Icon("Finger", hint, at.finger, Sprites::kFinger)->gameObject()->AddComponent<SwipeHint>();
    swipe->gameController = hud->gameController;
    hint->SetActive(false);
    hud->panelTiShi = hint;
}

// The time-out panel: no play opens it, it waits hidden. Its buttons are wired by its PanelOverTime.
void BuildOverTime(GameObject* canvas, GameController* gc) {
    const auto& at = kOverTimeLayout;
    GameObject* overTime = LevelPanel(canvas, "panelOverTime", at.frame, "Time is up");
    auto* late = overTime->AddComponent<PanelOverTime>();
    late->gameController = gc;
    late->btnResurgence = LocalizedButton("btnResurgence", overTime, at.btnResurgence, kHeartRed,
                                          Key(overTime, "btnResurgence"), "+0.5 s for a heart");
    late->btnKanGuangGao =
        LocalizedButton("btnKanGuangGao", overTime, at.btnKanGuangGao, kGreen, Key(overTime, "btnKanGuangGao"), "+0.5 s");
    late->btnGiveUp = LocalizedButton("btnGiveUp", overTime, at.btnGiveUp, kGrey, Key(overTime, "btnGiveUp"), "Give up");
}

void BuildPanels(GameObject* canvas, GameUIManager* hud, GameController* gc, PlayerController* runner) {
    BuildGameOver(canvas, hud, runner);
    BuildWait(canvas, hud);
    BuildSucceed(canvas, hud);
    BuildResurgence(canvas, hud, gc);
    BuildTiShi(canvas, hud);
    BuildOverTime(canvas, gc);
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

    RoomCamera* roomCamera = BuildRoom(gc, runner);
    BuildRunner(runner);
    roomCamera->runner = runner->transform();
    roomCamera->liveFigure = runner->animator->gameObject();

    auto* feedback = GameObject::Create("LevelFeedback")->AddComponent<LevelFeedback>();
    feedback->gameController = gc;
    feedback->roomCamera = roomCamera;
    runner->feedback = feedback;
    hud->feedback = feedback;
    BuildDoorLights(feedback);

    GameObject* canvas = Canvas("Canvas");
    BuildHud(canvas, hud);
    BuildFeedbackHud(canvas, feedback);
    // The room's veil of a run through a door lies under the HUD.
    Platform::Image* veil = Picture(Stretched("roomVeil", canvas), Color(kLevelBackground.r, kLevelBackground.g, kLevelBackground.b, 0.0f));
    veil->raycastTarget = false;
    veil->transform()->SetAsFirstSibling();
    roomCamera->shade = veil;
    BuildPanels(canvas, hud, gc, runner);
    SceneFade::Cover(canvas);
}

}  // namespace Scenes
