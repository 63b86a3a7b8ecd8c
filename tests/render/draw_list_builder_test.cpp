// The draw list taken from the real scenes, headless: the level's solids seen through its camera with
// the doors' colours, no widget among the solids, the topic line's glyphs, the countdown bar's fill,
// a button's looks; the map without a camera; the same list from the same scene and frame state, with
// no file read while it is built. Also the driver's project and the fields find adds.
#include "render/draw_list_builder.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/utf16.h"
#include "render/clip_effect.h"
#include "render/figure_pose.h"
#include "render/picture_sizes.h"
#include "support/menu_session.h"

namespace {

using App::Json;
using Render::DrawList;
using Render::DrawListBuilder;
using Render::FrameState;
using Render::MeshItem;
using Render::UIItem;

class DrawListTest : public TestSupport::MenuSession {
protected:
    // The list a front-end would build now.
    static DrawList Build() { return DrawListBuilder::Build(FrameState::Capture()); }

    const MeshItem* Mesh(const DrawList& list, const std::string& path) {
        for (const MeshItem& m : list.meshes)
            if (m.path == path) return &m;
        return nullptr;
    }
    const UIItem* Widget(const DrawList& list, const std::string& path, UIItem::Kind kind) {
        for (const UIItem& u : list.ui)
            if (u.path == path && u.kind == kind) return &u;
        return nullptr;
    }
};

TEST_F(DrawListTest, TheLevelDrawsItsRoomThroughTheCameraAndItsHudOnTop) {
    Load(1, 0);  // the first entry's colours are "01234"
    const DrawList list = Build();
    ASSERT_TRUE(list.has3D);
    EXPECT_EQ(list.width, 1080);
    EXPECT_GE(list.ambient, 0.45f);
    const struct {
        const char* door;
        Platform::Color emission;
    } doors[] = {{"Room/door1", {1, 0, 0, 1}}, {"Room/door2", {1, 0.9f, 0, 1}}, {"Room/door3", {0, 0.4f, 1, 1}},
                 {"Room/door4", {0.2f, 1, 0, 1}}};
    for (const auto& d : doors) {
        const MeshItem* m = Mesh(list, d.door);
        ASSERT_NE(m, nullptr) << d.door;
        EXPECT_EQ(m->color.r + m->color.g + m->color.b, 0.0f) << d.door;  // black: the emission alone shows
        EXPECT_NEAR(m->emission.r, d.emission.r, 0.01f) << d.door;
        EXPECT_NEAR(m->emission.g, d.emission.g, 0.01f) << d.door;
        EXPECT_NEAR(m->emission.b, d.emission.b, 0.01f) << d.door;
    }
    // Hidden decorations and counter digits are not drawn; the shown ones are.
    EXPECT_EQ(Mesh(list, "Room/door1/Circle/Face"), nullptr);
    EXPECT_NE(Mesh(list, "Room/door1/Square/Face"), nullptr);
    // Each door shows its code's symbol, a picture of its own on a quad.
    const MeshItem* square = Mesh(list, "Room/door1/Square/Face");
    const MeshItem* cross = Mesh(list, "Room/door4/Cross/Face");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->shape, Platform::PrimitiveShape::Quad);
    EXPECT_FALSE(cross->texture.empty());
    EXPECT_NE(cross->texture, square->texture);
    EXPECT_EQ(std::count_if(list.meshes.begin(), list.meshes.end(),
                            [](const MeshItem& m) { return m.shape == Platform::PrimitiveShape::DigitGlyph; }),
              2);
    for (const MeshItem& m : list.meshes) EXPECT_EQ(m.path.rfind("Canvas", 0), std::string::npos) << m.path;

    const UIItem* topic = Widget(list, "Canvas/TopicBack/txtTopic", UIItem::Kind::Glyphs);
    ASSERT_NE(topic, nullptr);
    const std::string text = Find("Canvas/TopicBack/txtTopic")["text"];
    EXPECT_EQ(topic->codepoints.size(), Platform::ToUtf16(text).size());
    EXPECT_EQ(topic->vertices.size(), topic->codepoints.size() * 6);
    EXPECT_GT(topic->pixelSize, 0.0f);

    // An empty topic line draws nothing.
    Platform::GameObject::Find("txtTopic")->GetComponent<Platform::Text>()->SetText("");
    EXPECT_EQ(Widget(Build(), "Canvas/TopicBack/txtTopic", UIItem::Kind::Glyphs), nullptr);
}

TEST_F(DrawListTest, TheCountdownBarDrawsItsFilledPartOnly) {
    Load(1, 0);
    Platform::GameObject* bar = Platform::GameObject::Find("imgCountdown");
    ASSERT_NE(bar, nullptr);
    auto* image = bar->GetComponent<Platform::Image>();
    image->type = Platform::Image::Type::Filled;
    image->fillMethod = Platform::Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->SetFillAmount(0.25f);
    const DrawList list = Build();
    const UIItem* item = nullptr;
    for (const UIItem& u : list.ui)
        if (u.path.size() >= 12 && u.path.compare(u.path.size() - 12, 12, "imgCountdown") == 0) item = &u;
    ASSERT_NE(item, nullptr);
    const Json rect = Find(item->path)["screenRect"];
    float xMax = -1e9f;
    for (const auto& v : item->vertices) xMax = std::max(xMax, v.position.x);
    EXPECT_NEAR(xMax, rect[0].get<float>() + 0.25f * rect[2].get<float>(), 0.5f);
    // With its border the filled part is nine-sliced: the rounded ends stay whole.
    EXPECT_EQ(item->vertices.size(), 9u * 6u);
    image->border = {};
    for (const UIItem& u : Build().ui) {
        if (u.path == item->path) {
            EXPECT_EQ(u.vertices.size(), 6u);
        }
    }
}

TEST_F(DrawListTest, TheMapHasNoCameraAndAButtonShowsItsLooks) {
    OpenMenu();
    DrawList list = Build();
    EXPECT_FALSE(list.has3D);
    EXPECT_TRUE(list.meshes.empty());
    const std::string path = "Canvas/slidePage/content/World0/Image/Levels/Level0";
    const UIItem* level = Widget(list, path, UIItem::Kind::Picture);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->sprite.empty());
    const float normal = level->vertices[0].color.r;

    auto* button = Platform::GameObject::Find("Level0")->GetComponent<Platform::Button>();
    button->interactable = false;
    list = Build();
    EXPECT_NEAR(Widget(list, path, UIItem::Kind::Picture)->vertices[0].color.r, normal * 0.6f, 1e-5f);
    button->interactable = true;

    // Pressed in the frame state handed in; the pointer held on it gives that frame state.
    FrameState pressed = FrameState::Capture();
    pressed.pressed = Platform::GameObject::Find("Level0");
    EXPECT_NEAR(Widget(DrawListBuilder::Build(pressed), path, UIItem::Kind::Picture)->vertices[0].color.r, normal * 0.8f, 1e-5f);
    const Json rect = Find(path)["screenRect"];
    Pointer("down", rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2);
    Frames(1);
    EXPECT_EQ(FrameState::Capture().pressed, pressed.pressed);
    list = Build();
    EXPECT_NEAR(Widget(list, path, UIItem::Kind::Picture)->vertices[0].color.r, normal * 0.8f, 1e-5f);
}

TEST_F(DrawListTest, ASlicedPictureKeepsItsBorderAndStretchesItsMiddle) {
    OpenMenu();
    const std::string path = "Canvas/slidePage/content/World0/Image/Levels/Level0";
    auto* image = Platform::GameObject::Find("Level0")->GetComponent<Platform::Image>();
    image->type = Platform::Image::Type::Sliced;
    image->border = {20, 10, 30, 40};
    const auto texture = Platform::Resources::LoadTexture(image->sprite);
    ASSERT_TRUE(texture);
    const DrawList list = Build();
    const UIItem* item = Widget(list, path, UIItem::Kind::Picture);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->vertices.size(), 9u * 6u);
    const Json rect = Find(path)["screenRect"];  // the headless screen: one canvas unit a pixel
    // The top-left quad: 20 wide, 40 high, over the sprite's top-left 20 x 40 pixels.
    const Render::UIVertex2D* tl = item->vertices.data();
    EXPECT_NEAR(tl[0].position.x, rect[0].get<float>(), 1e-3f);
    EXPECT_NEAR(tl[1].position.x - tl[0].position.x, 20.0f, 1e-3f);
    EXPECT_NEAR(tl[0].position.y - tl[2].position.y, 40.0f, 1e-3f);
    EXPECT_NEAR(tl[1].uv.x, 20.0f / texture->width, 1e-5f);
    EXPECT_NEAR(tl[2].uv.y, 40.0f / texture->height, 1e-5f);
    // The bottom-right quad ends at the rectangle's corner and the sprite's.
    const Render::UIVertex2D* br = &item->vertices[8 * 6];
    EXPECT_NEAR(br[2].position.x, rect[0].get<float>() + rect[2].get<float>(), 1e-3f);
    EXPECT_NEAR(br[2].position.y, rect[1].get<float>(), 1e-3f);
    EXPECT_NEAR(br[2].uv.x, 1.0f, 1e-6f);
    EXPECT_NEAR(br[2].uv.y, 1.0f, 1e-6f);
}

TEST_F(DrawListTest, TheRoomWearsItsWorldsMaterialTheFloorInItsFloorLook) {
    Load(1, 0);
    const auto material = Platform::Resources::LoadMaterial("Material/home/0");
    ASSERT_TRUE(material);
    const DrawList list = Build();
    const MeshItem* wall = Mesh(list, "Room/wall");
    const MeshItem* floor = Mesh(list, "Room/floor");
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(floor, nullptr);
    const Platform::MaterialLook floorLook = material->Look("floor");
    EXPECT_EQ(wall->texture, material->texture);
    EXPECT_EQ(wall->tiling, material->tiling);
    EXPECT_EQ(wall->color, material->color);
    EXPECT_EQ(floor->texture, floorLook.texture);
    EXPECT_EQ(floor->tiling, floorLook.tiling);
    EXPECT_EQ(floor->color, floorLook.color);
    EXPECT_NE(floor->texture, wall->texture);
}

// The world position of a solid's centre.
glm::vec3 Centre(const MeshItem* m) { return glm::vec3(m->model[3]); }

TEST_F(DrawListTest, TheRunnerIsDrawnInThePoseItsAnimatorsGive) {
    Load(1, 0);
    auto* live = Platform::GameObject::Find("animator")->GetComponent<Platform::Animator>();
    const std::string leg = "PlayerController/animator/LegL/Leg", head = "PlayerController/animator/Head";
    // Posed at the frame state's time, not the clock's.
    FrameState frame = FrameState::Capture();
    const auto at = [&](double seconds) {
        frame.time = Platform::Time::time + seconds;
        return DrawListBuilder::Build(frame);
    };
    live->SetBool("Run", false);
    const glm::vec3 standing = Centre(Mesh(at(0.0), leg));
    const float headStanding = Centre(Mesh(at(0.0), head)).y;
    EXPECT_GT(headStanding, 1.2f);
    // A quarter stride after Run is set the leg is swung out of its standing place.
    live->SetBool("Run", true);
    const glm::vec3 striding = Centre(Mesh(at(Render::FigurePose::kStrideSeconds / 4), leg));
    EXPECT_GT(glm::length(striding - standing), 0.1f);

    // The dead figure lies with its head near the floor, and rises over the revive's wait.
    live->gameObject()->SetActive(false);
    Platform::GameObject* deadObject = Platform::GameObject::Find("PlayerController")->transform()->GetChild(1)->gameObject();
    deadObject->SetActive(true);
    auto* dead = deadObject->GetComponent<Platform::Animator>();
    const std::string deadHead = "PlayerController/animationDie/Head";
    const auto headAfter = [&](double seconds) { return Centre(Mesh(at(seconds), deadHead)).y; };
    EXPECT_LT(headAfter(0.0), 0.6f);
    dead->SetBool("fuhuo", true);
    const float halfway = headAfter(Render::FigurePose::kRiseSeconds / 2);
    EXPECT_GT(halfway, 0.6f);
    EXPECT_LT(halfway, headStanding - 0.2f);
    EXPECT_NEAR(headAfter(Render::FigurePose::kRiseSeconds), headStanding, 0.05f);
}

// The horizontal extent of a widget's drawn vertices.
float Width(const UIItem* item) {
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : item->vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    return hi - lo;
}

TEST_F(DrawListTest, AWidgetsClipMovesItAndEverythingDrawnBelowIt) {
    Load(1, 0);
    // The success panel's gold picture springs up from small when shown; its caption comes with it.
    Platform::Transform* canvas = Platform::GameObject::Find("Canvas")->transform();
    canvas->Find("panelSucceed")->gameObject()->SetActive(true);
    Platform::GameObject* picture = canvas->Find("panelSucceed/img_Yeall")->gameObject();
    picture->SetActive(true);
    const std::string caption = "Canvas/panelSucceed/img_Yeall/Caption";
    auto* clip = picture->GetComponent<Platform::Animation>();
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->isPlaying());
    const float scale = Render::ClipEffect::Of(clip->clip, clip->normalizedTime()).scale;
    ASSERT_LT(scale, 0.9f);
    const DrawList early = Build();
    const UIItem* earlyCaption = Widget(early, caption, UIItem::Kind::Glyphs);
    const UIItem* earlyPicture = Widget(early, "Canvas/panelSucceed/img_Yeall", UIItem::Kind::Picture);
    ASSERT_NE(earlyCaption, nullptr);
    ASSERT_NE(earlyPicture, nullptr);
    const float earlyAlpha = earlyPicture->vertices[0].color.a;
    const float earlyWidth = Width(earlyCaption), earlyPictureWidth = Width(earlyPicture);

    Frames(60);  // past the clip's end: drawn as placed
    ASSERT_FALSE(clip->isPlaying());
    const DrawList late = Build();
    const UIItem* latePicture = Widget(late, "Canvas/panelSucceed/img_Yeall", UIItem::Kind::Picture);
    ASSERT_NE(latePicture, nullptr);
    ASSERT_NE(Widget(late, caption, UIItem::Kind::Glyphs), nullptr);
    EXPECT_NEAR(earlyPictureWidth, Width(latePicture) * scale, 0.5f);
    EXPECT_NEAR(earlyWidth, Width(Widget(late, caption, UIItem::Kind::Glyphs)) * scale, 0.5f);
    EXPECT_LT(earlyAlpha, latePicture->vertices[0].color.a);
    EXPECT_NEAR(Width(latePicture), Find("Canvas/panelSucceed/img_Yeall")["screenRect"][2].get<float>(), 0.5f);
}

// The list is a function of the scene and the frame state alone: built twice from the same ones it is
// the same, though the clock and the assets folder have changed in between (a build that read the
// time or a file would show it).
TEST_F(DrawListTest, TheSameSceneAndFrameStateGiveTheSameList) {
    for (const bool level : {false, true}) {
        SCOPED_TRACE(level ? "level" : "map");
        if (level) {
            Load(1, 0);
            Platform::GameObject::Find("animator")->GetComponent<Platform::Animator>()->SetBool("Run", true);
        } else {
            OpenMenu();
        }
        // A sliced picture needs its size, read ahead.
        auto* image = Platform::GameObject::Find(level ? "imgCountdown" : "Level0")->GetComponent<Platform::Image>();
        image->type = Platform::Image::Type::Sliced;
        image->border = {20, 10, 30, 40};
        const FrameState frame = FrameState::Capture();
        ASSERT_NE(frame.pictures->Find(image->sprite), nullptr);
        const DrawList first = DrawListBuilder::Build(frame);
        ASSERT_FALSE(first.ui.empty());
        EXPECT_EQ(first.has3D, level);

        const std::string root = Platform::Resources::Root();
        Platform::Resources::SetRoot(testing::TempDir());
        Platform::Time::time += 0.13;
        DrawList second;
        DrawListBuilder::Build(second, frame);
        Platform::Resources::SetRoot(root);
        EXPECT_TRUE(first == second);
        // The same storage built again holds the same list, nothing left of the one before.
        DrawListBuilder::Build(second, frame);
        EXPECT_TRUE(first == second);
    }
}

TEST_F(DrawListTest, ProjectAndFindSpeakOfTheSameScreen) {
    Load(1, 0);
    const Json camera = Find("Main Camera");
    EXPECT_EQ(camera["camera"]["fieldOfView"], 75.0);
    EXPECT_NEAR(camera["camera"]["near"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(camera["camera"]["far"], 100.0);
    double previousX = -1;
    // Left, up and right doors from left to right on the screen; each door's point inside its bounds.
    for (const char* door : {"Room/door4", "Room/door1", "Room/door2"}) {
        const Json p = Do({{"cmd", "project"}, {"path", door}, {"local", {0, 0.375, 0}}});
        const Json rect = Find(door)["screenRect"];
        const double x = p["screen"][0], y = p["screen"][1];
        EXPECT_GT(x, previousX) << door;
        previousX = x;
        EXPECT_TRUE(x > rect[0].get<double>() && x < rect[0].get<double>() + rect[2].get<double>()) << door;
        EXPECT_TRUE(y > rect[1].get<double>() && y < rect[1].get<double>() + rect[3].get<double>()) << door;
    }
    EXPECT_EQ(Send({{"cmd", "project"}, {"path", "Room/door1"}, {"local", {0, "x", 0}}})["ok"], false);
    EXPECT_EQ(Send({{"cmd", "project"}, {"path", "Room/nothing"}})["ok"], false);
    OpenMenu();
    const Json noCamera = Send({{"cmd", "project"}, {"path", "Canvas"}});
    EXPECT_EQ(noCamera["ok"], false);
    EXPECT_THAT(noCamera["error"].get<std::string>(), ::testing::HasSubstr("camera"));
}

}  // namespace
