// The real menu scene with the game's content, through the automation driver: its named parts and
// their components, the references between them, the cards and level buttons the content asks for,
// the how-to-play panel, the localized labels against both string tables, and a menu with no panel
// open on every arrival.
#include "scenes/main_menu_scene.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/automation/object_query.h"
#include "core/event_center.h"
#include "localization/get_i18n.h"
#include "menu/how_to_play.h"
#include "menu/level_info.h"
#include "menu/main_menu_ui_manager.h"
#include "menu/page_view.h"
#include "menu/slide_page.h"
#include "menu/text_spacing.h"
#include "menu/world_info.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/scroll_rect.h"
#include "platform/services/ad_simulation.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "platform/temp_dir.h"
#include "scenes/palette.h"
#include "support/string_table_file.h"
#include "support/level_session.h"
#include "support/scene_objects.h"

using App::Json;
using Platform::GameObject;
using ::testing::Contains;
using ::testing::ElementsAre;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

class HeartFinishProbe : public Platform::Trackable {
public:
    int heard = 0;
    void Heard(std::any) { ++heard; }
};

class MainMenuSceneTest : public TestSupport::LevelSession {
protected:
    void OpenMenu() {
        Do({{"cmd", "load"}, {"scene", "MainMenu"}});
        Frames(2);
    }

    static GameObject* Object(const std::string& path) {
        std::string error;
        return App::ObjectQuery::Resolve(Json{{"path", path}}, error);
    }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (GameObject* o : objects) names.push_back(o ? o->name : "(null)");
        return names;
    }
    std::vector<std::string> Children(const std::string& path) {
        return Find(path)["children"].get<std::vector<std::string>>();
    }
    MainMenuUIManager* Ui() { return Get<MainMenuUIManager>("Canvas"); }

    // Every menu panel is closed and the map takes input.
    void ExpectNoPanelOpen() {
        for (const char* panel : {"Canvas/panelGetHeart", "Canvas/panelUpgrade", "Canvas/panelHowToPlay"})
            EXPECT_EQ(Find(panel)["activeSelf"], false) << panel;
        EXPECT_EQ(Find("Canvas/panelGetHeart/Txt_None")["activeSelf"], false);
        EXPECT_EQ(Find("Canvas/panelUpgrade/Txt_NotEnough")["activeSelf"], false);
        EXPECT_EQ(Find("Canvas/slidePage")["activeInHierarchy"], true);
        EXPECT_EQ(State()["menu"]["controlSwitch"], true);
    }

};

}  // namespace

TEST_F(MainMenuSceneTest, EveryNamedPartIsThereWithItsComponent) {
    OpenMenu();
    struct Part {
        const char* path;
        bool shown;  // activeSelf
        std::vector<const char*> components;
    };
    const Part parts[] = {
        {"Canvas", true, {"Canvas", "MainMenuUIManager"}},
        {"Canvas/silverSum", true, {"Text"}},
        {"Canvas/goldSum", true, {"Text"}},
        {"Canvas/heart", true, {"Text"}},
        {"Canvas/heart/heartAnimation", false, {"Animation", "AnimationCallback"}},
        {"Canvas/btnGetHeart", true, {"Button"}},
        {"Canvas/mute", true, {"Button"}},
        {"Canvas/play", false, {"Button"}},
        {"Canvas/panelGetHeart", false, {}},
        {"Canvas/panelGetHeart/Txt_None", false, {"Text", "GetI18N"}},
        {"Canvas/panelGetHeart/btnKanShiPin", true, {"Button"}},
        {"Canvas/panelGetHeart/btnClose", true, {"Button"}},
        {"Canvas/panelUpgrade", false, {}},
        {"Canvas/panelUpgrade/Txt_Number", true, {"Text"}},
        {"Canvas/panelUpgrade/Btn_buy", true, {"Button"}},
        {"Canvas/panelUpgrade/Txt_NotEnough", false, {"Text", "GetI18N"}},
        {"Canvas/panelUpgrade/btnClose", true, {"Button"}},
        {"Canvas/slidePage", true, {"SlidePage"}},
        {"Canvas/slidePage/content", true, {"HorizontalSlotLayout"}},
        {"Canvas/slidePage/toggleGroup", true, {"ToggleGroup"}},
        {"Canvas/slidePage/toggleGroup/Dot0", true, {"Toggle"}},
        {"Canvas/btnHowToPlay", true, {"Button", "HowToPlay"}},
        {"Canvas/panelHowToPlay", false, {}},
        {"Canvas/panelHowToPlay/ScrollView", true, {"ScrollRect", "PageView"}},
        {"Canvas/panelHowToPlay/Dots", true, {"ToggleGroup"}},
        {"Canvas/panelHowToPlay/btnClose", true, {"Button"}},
        {"Canvas/Title", true, {"Text", "GetI18N", "TextSpacing"}},
        {"MusicControl", true, {"MusicControl", "AudioSource"}},
    };
    for (const Part& p : parts) {
        const Json f = Find(p.path);
        ASSERT_EQ(f["exists"], true) << p.path;
        EXPECT_EQ(f["activeSelf"], p.shown) << p.path;
        for (const char* c : p.components) EXPECT_THAT(f["components"], Contains(c)) << p.path;
    }
    EXPECT_EQ(Children("Canvas/heart").front(), "heartAnimation");
    // The panels draw over the map and its buttons.
    const std::vector<std::string> canvas = Children("Canvas");
    const auto at = [&](const char* name) { return std::find(canvas.begin(), canvas.end(), name) - canvas.begin(); };
    for (const char* panel : {"panelGetHeart", "panelUpgrade", "panelHowToPlay"})
        for (const char* below : {"slidePage", "btnGetHeart", "btnHowToPlay", "mute", "play"})
            EXPECT_GT(at(panel), at(below)) << panel << " over " << below;
}

TEST_F(MainMenuSceneTest, TheMenuControllerAndItsButtonsAreWired) {
    OpenMenu();
    MainMenuUIManager* ui = Ui();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->silverSum, Get<Platform::Text>("Canvas/silverSum"));
    EXPECT_EQ(ui->goldSum, Get<Platform::Text>("Canvas/goldSum"));
    EXPECT_EQ(ui->heart, Get<Platform::Text>("Canvas/heart"));
    EXPECT_EQ(ui->mute, Get<Platform::Button>("Canvas/mute"));
    EXPECT_EQ(ui->play, Get<Platform::Button>("Canvas/play"));
    EXPECT_EQ(ui->panelGetHeart, Object("Canvas/panelGetHeart"));
    EXPECT_EQ(ui->panelUpgrade, Object("Canvas/panelUpgrade"));
    ASSERT_EQ(ui->slidePage, Get<SlidePage>("Canvas/slidePage"));
    EXPECT_EQ(ui->slidePage->content, Object("Canvas/slidePage/content")->transform());
    EXPECT_EQ(ui->slidePage->toggleGroup, Object("Canvas/slidePage/toggleGroup")->transform());
    // One dot per world, all in the dots' exclusive group.
    const auto* dots = Get<Platform::ToggleGroup>("Canvas/slidePage/toggleGroup");
    for (Platform::Transform* dot : ui->slidePage->toggleGroup->Children())
        EXPECT_EQ(dot->gameObject()->GetComponent<Platform::Toggle>()->group(), dots) << dot->gameObject()->name;

    EXPECT_TRUE(Get<Platform::Button>("Canvas/btnGetHeart")->onClick.HasListener(ui, &MainMenuUIManager::ShowPanelGetHear));
    EXPECT_TRUE(Get<Platform::Button>("Canvas/panelGetHeart/btnClose")
                    ->onClick.HasListener(ui, &MainMenuUIManager::HidePanelGetHeart));
    EXPECT_TRUE(Get<Platform::Button>("Canvas/panelUpgrade/btnClose")
                    ->onClick.HasListener(ui, &MainMenuUIManager::HidePanelUpgrade));
    EXPECT_EQ(Get<Platform::Button>("Canvas/panelGetHeart/btnKanShiPin")->onClick.listenerCount(), 1);
    // The menu binds these itself: the sound switch on its first frame, the buy button per level.
    EXPECT_FALSE(Get<Platform::Button>("Canvas/mute")->onClick.HasListener(ui, &MainMenuUIManager::ShowPanelGetHear));

    auto* opener = Get<HowToPlay>("Canvas/btnHowToPlay");
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->panelHowToPlay, Object("Canvas/panelHowToPlay"));
    EXPECT_EQ(opener->slidePage, ui->slidePage);
    EXPECT_EQ(opener->pageView, Get<PageView>("Canvas/panelHowToPlay/ScrollView"));
    EXPECT_TRUE(Get<Platform::Button>("Canvas/btnHowToPlay")->onClick.HasListener(opener, &HowToPlay::OnClickOpen));
    EXPECT_TRUE(Get<Platform::Button>("Canvas/panelHowToPlay/btnClose")->onClick.HasListener(opener, &HowToPlay::OnClickClose));

    auto* pages = Get<PageView>("Canvas/panelHowToPlay/ScrollView");
    auto* scroll = Get<Platform::ScrollRect>("Canvas/panelHowToPlay/ScrollView");
    EXPECT_EQ(pages->content, Get<Platform::RectTransform>("Canvas/panelHowToPlay/ScrollView/Content"));
    EXPECT_EQ(scroll->content, pages->content);
    EXPECT_EQ(pages->toggleList, Object("Canvas/panelHowToPlay/Dots")->transform());
}

// Every button of the canvas with the one listener it gets: from the scene where the button is built,
// from the menu on its first frame (the sound switch), from its LevelInfo once its card is shown (the
// map's level buttons and badges). A button the scene adds must join the table.
TEST_F(MainMenuSceneTest, EveryButtonCallsTheListenerItIsBuiltWith) {
    using TestSupport::Calls;
    using TestSupport::Unwired;
    OpenMenu();
    MainMenuUIManager* ui = Ui();
    auto* opener = Get<HowToPlay>("Canvas/btnHowToPlay");
    ASSERT_TRUE(ui && opener);
    // The get-heart panel's watch button hands the menu that panel's "Txt_None" notice.
    const TestSupport::ListenerCheck showsItsNotice = [](Platform::UIEvent<>& e) {
        if (e.listenerCount() != 1) return false;
        Platform::Services::AdSimulation::fill = Platform::Services::AdFill::Never;
        e.Invoke();
        return Object("Canvas/panelGetHeart/Txt_None")->activeSelf();
    };
    std::map<std::string, TestSupport::ListenerCheck> wiring = {
        {"Canvas/btnGetHeart", Calls(ui, &MainMenuUIManager::ShowPanelGetHear)},
        {"Canvas/mute", Calls(ui, &MainMenuUIManager::Mute)},
        {"Canvas/play", Calls(ui, &MainMenuUIManager::Play)},
        {"Canvas/panelGetHeart/btnKanShiPin", showsItsNotice},
        {"Canvas/panelGetHeart/btnClose", Calls(ui, &MainMenuUIManager::HidePanelGetHeart)},
        {"Canvas/panelUpgrade/Btn_buy", Unwired()},  // bound to a level when the panel opens
        {"Canvas/panelUpgrade/btnClose", Calls(ui, &MainMenuUIManager::HidePanelUpgrade)},
        {"Canvas/btnHowToPlay", Calls(opener, &HowToPlay::OnClickOpen)},
        {"Canvas/panelHowToPlay/btnClose", Calls(opener, &HowToPlay::OnClickClose)},
    };
    for (Platform::Transform* card : Object("Canvas/slidePage/content")->transform()->Children())
        for (GameObject* button : card->gameObject()->GetComponent<WorldInfo>()->btnLevel) {
            const std::string path = "Canvas/slidePage/content/" + card->gameObject()->name + "/Image/Levels/" + button->name;
            auto* info = button->GetComponent<LevelInfo>();
            const bool awake = button->activeInHierarchy();
            wiring[path] = awake ? Calls(info, &LevelInfo::OnClickBtnLevel) : Unwired();
            wiring[path + "/btn_Upgrade"] = awake ? Calls(info, &LevelInfo::OnClickBtnUpgrade) : Unwired();
        }
    TestSupport::ExpectWiring("Canvas", wiring);
}

TEST_F(MainMenuSceneTest, CardsFollowTheWorldListWithTheExtraCardsFirst) {
    OpenMenu();
    struct Card {
        std::string name;
        int worldID;
        std::vector<std::string> levels;
    };
    // World w holds levels 3w+1 to 3w+3, world 0 the tutorial before them; the extra cards come first
    // in the content and carry the numbers past the world list.
    const int worlds = static_cast<int>(DataManager::Instance()->worldData.size());
    ASSERT_EQ(static_cast<int>(DataManager::Instance()->levelDatas.size()), 3 * worlds + 1) << "three levels a world";
    std::vector<Card> cards = {{"WorldExtra0", worlds, {}}, {"WorldExtra1", worlds + 1, {}}};
    for (int w = 0; w < worlds; ++w) {
        Card c{"World" + std::to_string(w), w, {}};
        if (w == 0) c.levels.push_back("Level0");
        for (int l = 3 * w + 1; l <= 3 * w + 3; ++l) c.levels.push_back("Level" + std::to_string(l));
        cards.push_back(c);
    }
    std::vector<std::string> names;
    for (const Card& c : cards) names.push_back(c.name);
    EXPECT_EQ(Children("Canvas/slidePage/content"), names);
    EXPECT_EQ(Children("Canvas/slidePage/toggleGroup").size(), static_cast<size_t>(worlds));

    for (const Card& c : cards) {
        SCOPED_TRACE(c.name);
        const std::string card = std::string("Canvas/slidePage/content/") + c.name;
        auto* info = Get<WorldInfo>(card);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->worldID, c.worldID);
        EXPECT_EQ(Names(info->btnLevel), c.levels);
        EXPECT_EQ(Children(card).front(), "Image");
        EXPECT_EQ(Find(card + "/Image/Lock/lock")["activeSelf"], false);
        EXPECT_THAT(Find(card + "/Image/Lock/lock")["components"], Contains("AnimationCallback"));
        EXPECT_EQ(Find(card + "/Image/Lock/Image")["exists"], true);
        // The gold group is two levels above the gold label.
        ASSERT_NE(info->txt_Yellow, nullptr);
        ASSERT_NE(info->txt_Blue, nullptr);
        EXPECT_EQ(info->txt_Yellow->transform()->parent()->parent(), Object(card + "/Image/GoldCondition")->transform());
        EXPECT_EQ(info->txt_Blue->gameObject(), Object(card + "/Image/SilverCondition/Row/txt_Blue"));
    }
    // Cards off the centre are small; the pager grows the centred one.
    for (const char* off : {"WorldExtra0", "WorldExtra1", "World1"})
        EXPECT_EQ(Object(std::string("Canvas/slidePage/content/") + off + "/Image")->transform()->localScale,
                  glm::vec3(0.8f))
            << off;
    // The centre slot is the middle of the screen, and the cards are in slot order.
    const Platform::Rect centre = Get<Platform::RectTransform>("Canvas/slidePage/content/World0")->ScreenRect();
    EXPECT_NEAR(centre.x + centre.width / 2, 540.0f, 0.5f);
    EXPECT_LT(Find("Canvas/slidePage/content/WorldExtra1")["position"][0], Find("Canvas/slidePage/content/World0")["position"][0]);
    EXPECT_GT(Find("Canvas/slidePage/content/World1")["position"][0], Find("Canvas/slidePage/content/World0")["position"][0]);
}

TEST_F(MainMenuSceneTest, ExtraCardsAreLockedWithoutLevelsOrRequirements) {
    OpenMenu();
    for (const char* extra : {"WorldExtra0", "WorldExtra1"}) {
        const std::string card = std::string("Canvas/slidePage/content/") + extra;
        EXPECT_EQ(Find(card + "/Image/Lock")["activeSelf"], true) << extra;
        EXPECT_EQ(Find(card + "/Image/Levels")["exists"], false) << extra;
        EXPECT_EQ(Find(card + "/Image/GoldCondition")["activeSelf"], false) << extra;
        EXPECT_EQ(Find(card + "/Image/SilverCondition")["activeSelf"], false) << extra;
        EXPECT_THAT(Find(card + "/Image/Title")["components"], Contains("GetI18N")) << extra;
    }
}

TEST_F(MainMenuSceneTest, LevelButtonsStartHiddenWithTheirPartsAndIds) {
    // Built and awake, before its first frame (where the pager shows the centred world's buttons).
    Platform::Engine::Boot("MainMenu");
    for (int level = 0; level <= 6; ++level) {
        const int world = level == 0 ? 0 : (level - 1) / 3;
        const std::string path = "Canvas/slidePage/content/World" + std::to_string(world) + "/Image/Levels/Level" +
                                 std::to_string(level);
        SCOPED_TRACE(path);
        const Json f = Find(path);
        ASSERT_EQ(f["exists"], true);
        EXPECT_EQ(f["activeSelf"], false);
        EXPECT_EQ(f["sprite"], "Texture/button_lv1");
        EXPECT_THAT(f["components"], Contains("Button"));
        EXPECT_THAT(Children(path), ::testing::IsSupersetOf({"img_Lock", "btn_Upgrade", "blueDiamond", "yelloDiamond"}));
        EXPECT_EQ(Find(path + "/btn_Upgrade")["activeSelf"], false);
        EXPECT_THAT(Find(path + "/btn_Upgrade")["components"], Contains("Button"));
        for (const char* diamond : {"/blueDiamond", "/yelloDiamond"})
            EXPECT_THAT(Find(path + diamond)["components"], Contains("BlueDiamond")) << diamond;

        auto* info = Get<LevelInfo>(path);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->levelID, level);
        EXPECT_EQ(info->worldID, world);
        EXPECT_EQ(info->blueDiamond, Object(path + "/blueDiamond"));
        EXPECT_EQ(info->yelloDiamond, Object(path + "/yelloDiamond"));
        EXPECT_EQ(info->blueDiamond->activeSelf(), false);
        EXPECT_EQ(info->yelloDiamond->activeSelf(), false);
    }
}

TEST_F(MainMenuSceneTest, AnimationsHideThemselvesAtTheirEndAndTheHeartRunsWhileFrozen) {
    OpenMenu();
    HeartFinishProbe probe;
    EventCenter::AddListener(EventTypeGame::HeartPlayFinish, EventCallback::Of(&probe, &HeartFinishProbe::Heard));

    GameObject* heart = Object("Canvas/heart/heartAnimation");
    Platform::Time::timeScale = 0.0f;
    heart->SetActive(true);
    Frames(30);
    EXPECT_TRUE(heart->activeSelf());  // about a second
    Frames(45);
    EXPECT_FALSE(heart->activeSelf());
    EXPECT_EQ(probe.heard, 1);
    Platform::Time::timeScale = 1.0f;
    EventCenter::RemoveListener(EventTypeGame::HeartPlayFinish, EventCallback::Of(&probe, &HeartFinishProbe::Heard));

    const std::string button = "Canvas/slidePage/content/World1/Image/Levels/Level4";
    Object(button)->SetActive(true);
    for (const char* diamond : {"blueDiamond", "yelloDiamond"}) {
        GameObject* d = Object(button + "/" + diamond);
        d->SetActive(true);
        Frames(30);
        EXPECT_TRUE(d->activeSelf()) << diamond;
        Frames(45);
        EXPECT_FALSE(d->activeSelf()) << diamond;
    }
    auto* lock = Get<Platform::Animation>("Canvas/slidePage/content/World1/Image/Lock/lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_NEAR(lock->length, 1.0, 0.5);
}

TEST_F(MainMenuSceneTest, NoPanelIsOpenOnAFreshStartOrOnAReturn) {
    OpenMenu();
    ExpectNoPanelOpen();
    EXPECT_EQ(Find("Canvas/heart/heartAnimation")["activeSelf"], false);

    Load(1, 0);
    EXPECT_FALSE(State().contains("menu"));
    Do({{"cmd", "load"}, {"scene", "MainMenu"}});
    Frames(2);
    ExpectNoPanelOpen();
    // One sound player serves every visit.
    Frames(1);
    EXPECT_EQ(Platform::Engine::RootsOfScene("DontDestroyOnLoad").size(), 1u);
}

TEST_F(MainMenuSceneTest, HowToPlayHoldsTheMapWhileOpenAndNeverOpensOverABusyMap) {
    OpenMenu();
    Click("Canvas/btnHowToPlay");
    Frames(1);
    EXPECT_EQ(Find("Canvas/panelHowToPlay")["activeSelf"], true);
    EXPECT_EQ(State()["menu"]["controlSwitch"], false);
    Click("Canvas/panelHowToPlay/btnClose");
    Frames(1);
    EXPECT_EQ(Find("Canvas/panelHowToPlay")["activeSelf"], false);
    EXPECT_EQ(State()["menu"]["controlSwitch"], true);

    // The map is busy (a step, the walk to a new world, another panel): the button does nothing, so no
    // close can hand input back too early.
    Ui()->slidePage->controlSwitch = false;
    Click("Canvas/btnHowToPlay");
    Frames(1);
    EXPECT_EQ(Find("Canvas/panelHowToPlay")["activeSelf"], false);
    EXPECT_EQ(State()["menu"]["controlSwitch"], false);
}

TEST_F(MainMenuSceneTest, HowToPlayReopensOnItsFirstPageEvenWhenClosedDuringASettle) {
    OpenMenu();
    Click("Canvas/btnHowToPlay");
    Frames(1);
    auto* scroll = Get<Platform::ScrollRect>("Canvas/panelHowToPlay/ScrollView");
    auto* pages = Get<PageView>("Canvas/panelHowToPlay/ScrollView");
    Do({{"cmd", "drag"}, {"from", {900, 960}}, {"to", {250, 960}}, {"frames", 6}});
    ASSERT_EQ(pages->currentPage(), 1);
    ASSERT_TRUE(pages->settling());
    // Closed before the view has settled on page 2, and opened again.
    Click("Canvas/panelHowToPlay/btnClose");
    Frames(1);
    Click("Canvas/btnHowToPlay");
    Frames(30);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    const std::vector<std::string> dots = Children("Canvas/panelHowToPlay/Dots");
    for (size_t i = 0; i < dots.size(); ++i)
        EXPECT_EQ(Find("Canvas/panelHowToPlay/Dots/" + dots[i])["isOn"], i == 0) << dots[i];
}

TEST_F(MainMenuSceneTest, HowToPlayPagesSitWhereThePageViewSnaps) {
    OpenMenu();
    Click("Canvas/btnHowToPlay");
    Frames(1);
    auto* scroll = Get<Platform::ScrollRect>("Canvas/panelHowToPlay/ScrollView");
    const auto* view = Get<Platform::RectTransform>("Canvas/panelHowToPlay/ScrollView");
    const auto* content = Get<Platform::RectTransform>("Canvas/panelHowToPlay/ScrollView/Content");
    const std::vector<std::string> pages = Children("Canvas/panelHowToPlay/ScrollView/Content");
    ASSERT_EQ(pages.size(), 5u);  // the last one: the doors' symbols
    EXPECT_EQ(Children("Canvas/panelHowToPlay/Dots").size(), pages.size());
    // The page view places page i at i * w / W of the scroll range.
    const float w = view->rect().width, W = content->rect().width;
    const Platform::Rect v = view->CanvasRect();
    for (size_t i = 0; i < pages.size(); ++i) {
        scroll->SetHorizontalNormalizedPosition(static_cast<float>(i) * w / W);
        const Platform::Rect page = Get<Platform::RectTransform>("Canvas/panelHowToPlay/ScrollView/Content/" + pages[i])->CanvasRect();
        EXPECT_NEAR(page.x + page.width / 2, v.x + v.width / 2, 0.5f) << pages[i];
        EXPECT_GE(page.x, v.x) << pages[i];
        EXPECT_LE(page.x + page.width, v.x + v.width) << pages[i];
        EXPECT_THAT(Find("Canvas/panelHowToPlay/ScrollView/Content/" + pages[i] + "/Text")["components"], Contains("GetI18N"));
    }
}

TEST_F(MainMenuSceneTest, EveryLocalizedLabelHasItsLineInBothTablesAndShowsTheEnglishOne) {
    OpenMenu();
    const auto english = TestSupport::StringTableFile("English");
    const auto chinese = TestSupport::StringTableFile("ChineseSimplified");
    int labels = 0;
    for (GameObject* root : Platform::Engine::RootsOfScene("MainMenu")) {
        std::vector<Platform::Transform*> todo{root->transform()};
        while (!todo.empty()) {
            Platform::Transform* t = todo.back();
            todo.pop_back();
            for (Platform::Transform* child : t->Children()) todo.push_back(child);
            auto* localized = t->gameObject()->GetComponent<GetI18N>();
            if (!localized) continue;
            ++labels;
            SCOPED_TRACE(t->Path() + " " + localized->key);
            EXPECT_EQ(localized->key.rfind("menu.", 0), 0u);
            ASSERT_TRUE(english.count(localized->key));
            EXPECT_TRUE(chinese.count(localized->key));
            const auto* label = t->gameObject()->GetComponent<Platform::Text>();
            ASSERT_NE(label, nullptr);
            // With the English table the label shows what the scene gave it.
            EXPECT_EQ(label->text(), TestSupport::AsLabelShowsIt(english.at(localized->key)));
            // Lines break only at line feeds: each language's text must fit the label's rectangle.
            const float width = t->gameObject()->GetComponent<Platform::RectTransform>()->rect().width;
            for (const auto* table : {&english, &chinese}) {
                if (!table->count(localized->key)) continue;
                auto* shown = t->gameObject()->GetComponent<Platform::Text>();
                shown->SetText(TestSupport::AsLabelShowsIt(table->at(localized->key)));
                EXPECT_LE(shown->preferredWidth(), width) << shown->text();
            }
        }
    }
    EXPECT_GT(labels, 20);
    // Titles are spaced.
    for (const char* title : {"Canvas/Title", "Canvas/panelGetHeart/Title", "Canvas/panelUpgrade/Title",
                              "Canvas/panelHowToPlay/Title"})
        EXPECT_NE(Get<TextSpacing>(title), nullptr) << title;
}

// The shipped game's twenty worlds: every page dot stands on the screen (at a fixed pitch the row ran
// off both edges and the first and last worlds had no dot to see).
TEST_F(MainMenuSceneTest, EveryWorldsDotStandsOnTheScreen) {
    OpenMenu();
    const Json canvas = Find("Canvas")["screenRect"];
    const std::vector<std::string> dots = Children("Canvas/slidePage/toggleGroup");
    ASSERT_EQ(dots.size(), DataManager::Instance()->worldData.size());
    for (const std::string& dot : dots) {
        const Json rect = Find("Canvas/slidePage/toggleGroup/" + dot)["screenRect"];
        EXPECT_GE(rect[0].get<double>(), canvas[0].get<double>()) << dot;
        EXPECT_LE(rect[0].get<double>() + rect[2].get<double>(), canvas[0].get<double>() + canvas[2].get<double>()) << dot;
    }
}

TEST_F(MainMenuSceneTest, AFourWorldListGivesFourCardsAndFourDots) {
    Platform::Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/menu_worlds4");
    CSingletn<DataManager>::ResetForTests();
    OpenMenu();
    EXPECT_THAT(Children("Canvas/slidePage/content"),
                ElementsAre("WorldExtra0", "WorldExtra1", "World0", "World1", "World2", "World3"));
    EXPECT_THAT(Children("Canvas/slidePage/toggleGroup"), ElementsAre("Dot0", "Dot1", "Dot2", "Dot3"));
    EXPECT_EQ(Get<WorldInfo>("Canvas/slidePage/content/WorldExtra0")->worldID, 4);
    EXPECT_EQ(Get<WorldInfo>("Canvas/slidePage/content/WorldExtra1")->worldID, 5);
    // Twelve levels: the last world holds only the two that the list has.
    EXPECT_THAT(Names(Get<WorldInfo>("Canvas/slidePage/content/World2")->btnLevel),
                ElementsAre("Level7", "Level8", "Level9"));
    EXPECT_THAT(Names(Get<WorldInfo>("Canvas/slidePage/content/World3")->btnLevel), ElementsAre("Level10", "Level11"));
    EXPECT_EQ(Find("Canvas/slidePage/content/World3/Image/Title")["text"], "Fourth");
}

TEST_F(MainMenuSceneTest, AWorldCardTakesItsRoomMaterialsCardColourElseThePalettes) {
    const auto CardPath = [](int w) { return "Canvas/slidePage/content/World" + std::to_string(w); };
    // The game's worlds name their card colours in their room materials.
    OpenMenu();
    for (int w = 0; w < 2; ++w) {
        const auto material = Platform::Resources::LoadMaterial("Material/home/" + std::to_string(w));
        ASSERT_TRUE(material && material->HasColor("_CardColor")) << w;
        EXPECT_EQ(Get<Platform::Image>(CardPath(w) + "/Image")->color, material->GetColor("_CardColor")) << w;
    }
    // A new world whose material has no card colour, or that has no material, takes the palette's.
    TempDir assets;
    std::filesystem::copy(QUIZRUN_SOURCE_ASSETS, assets.path, std::filesystem::copy_options::recursive);
    WriteFile(assets / "Material/home/1.mat", R"({"color": [1, 1, 1]})");
    Platform::Resources::SetRoot(assets.path.string());
    CSingletn<DataManager>::ResetForTests();
    OpenMenu();
    EXPECT_EQ(Get<Platform::Image>(CardPath(1) + "/Image")->color, Scenes::Palette::World(1));
    Platform::Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/menu_worlds4");
    CSingletn<DataManager>::ResetForTests();
    OpenMenu();
    EXPECT_EQ(Get<Platform::Image>(CardPath(3) + "/Image")->color, Scenes::Palette::World(3));
}

TEST_F(MainMenuSceneTest, ContentWithoutListsGivesAnEmptyMapThatStillRuns) {
    Platform::Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/broken");
    CSingletn<DataManager>::ResetForTests();
    OpenMenu();
    EXPECT_THAT(Children("Canvas/slidePage/content"), ElementsAre("WorldExtra0", "WorldExtra1"));
    EXPECT_TRUE(Children("Canvas/slidePage/toggleGroup").empty());
    Do({{"cmd", "swipe"}, {"dir", "left"}});
    Do({{"cmd", "swipe"}, {"dir", "right"}});
    Frames(120);
    EXPECT_EQ(State()["scene"], "MainMenu");
    bool reported = false;
    for (const auto& line : Platform::Log::TakeCaptured())
        reported |= line.level == Platform::LogLevel::Error && line.text.find("world list is empty") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(MainMenuSceneTest, AMissingLevelListIsLoggedOnceByTheMap) {
    // The level file misspelled: worlds without level buttons, and one line naming the file.
    Platform::Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/misspelled_levels");
    CSingletn<DataManager>::ResetForTests();
    Platform::Log::TakeCaptured();
    OpenMenu();
    EXPECT_TRUE(Names(Get<WorldInfo>("Canvas/slidePage/content/World0")->btnLevel).empty());
    int reported = 0;
    for (const auto& line : Platform::Log::TakeCaptured())
        reported += line.level == Platform::LogLevel::Error && line.text.find("Datas/LevelData") != std::string::npos;
    EXPECT_EQ(reported, 1);
}
