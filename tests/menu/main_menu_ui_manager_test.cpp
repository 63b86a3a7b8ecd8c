// The menu controller on a small menu scene: counters and the heart label after the tutorial's first
// gold, the sound switch, both panels with the pager's input gate, the upgrade panel's one binding, the
// not-enough notice, and what every menu start does (stored world unlock, Firebase check, ad requests).
#include "menu/main_menu_ui_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analytics/firebase_cloud_messaging_manager.h"
#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "menu/level_info.h"
#include "menu/slide_page.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/services/firebase_app.h"
#include "platform/services/firebase_messaging.h"
#include "platform/text.h"
#include "scenes/animation_callback.h"
#include "scenes/music_control_object.h"
#include "support/ads_fixture.h"

using namespace Platform;
using Platform::Services::AdFill;
using Platform::Services::AdSimulation;
using Platform::Services::AdViewer;
using Platform::Services::DependencyStatus;
using Platform::Services::FirebaseApp;
using Platform::Services::FirebaseMessaging;
using Platform::Services::PangolinAdFormat;
using Platform::Services::PangolinSdk;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

constexpr double kHeartAnimationSeconds = 1.0;

struct MenuObjects {
    MainMenuUIManager* ui = nullptr;
    Text* silver = nullptr;
    Text* gold = nullptr;
    Text* heart = nullptr;
    GameObject* heartAnimation = nullptr;
    GameObject* panelUpgrade = nullptr;
    Text* txtNumber = nullptr;
    Button* btnBuy = nullptr;
    GameObject* txtNotEnough = nullptr;
    Button* upgradeClose = nullptr;
    GameObject* panelGetHeart = nullptr;
    GameObject* txtNone = nullptr;
    Button* btnKanShiPin = nullptr;
    Button* getHeartClose = nullptr;
    Button* btnGetHeart = nullptr;
    SlidePage* pager = nullptr;
    LevelInfo* level1 = nullptr;
    LevelInfo* level2 = nullptr;
};

MenuObjects& M() {
    static MenuObjects objects;
    return objects;
}

// Whether the next menu built has a world pager.
bool& WithPager() {
    static bool with = true;
    return with;
}

GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
    auto* o = GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

Button* MakeButton(GameObject* parent, const std::string& name) {
    auto* o = Child(parent, name);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

void BuildMenu() {
    MenuObjects& m = M();
    m = MenuObjects();
    Scenes::BuildMusicControl();

    // The controller first, as the menu scene makes it (it reloads the stored world unlock).
    auto* canvas = GameObject::Create("Canvas");
    m.ui = canvas->AddComponent<MainMenuUIManager>();
    m.silver = m.ui->silverSum = Child(canvas, "silverSum")->AddComponent<Text>();
    m.gold = m.ui->goldSum = Child(canvas, "goldSum")->AddComponent<Text>();
    m.heart = m.ui->heart = Child(canvas, "heart")->AddComponent<Text>();
    m.heartAnimation = Child(m.heart->gameObject(), "heartAminator", false);
    auto* clip = m.heartAnimation->AddComponent<Animation>();
    clip->length = kHeartAnimationSeconds;
    clip->unscaledTime = true;
    clip->SetEndEvent(m.heartAnimation->AddComponent<AnimationCallback>(), &AnimationCallback::AddHearCallback);

    m.panelUpgrade = m.ui->panelUpgrade = Child(canvas, "panelUpgrade", false);
    m.txtNumber = Child(m.panelUpgrade, "Txt_Number")->AddComponent<Text>();
    m.btnBuy = MakeButton(m.panelUpgrade, "Btn_buy");
    m.txtNotEnough = Child(m.panelUpgrade, "Txt_NotEnough", false);
    m.upgradeClose = MakeButton(m.panelUpgrade, "btnClose");
    m.upgradeClose->onClick.AddListener(m.ui, &MainMenuUIManager::HidePanelUpgrade);

    m.panelGetHeart = m.ui->panelGetHeart = Child(canvas, "panelGetHeart", false);
    m.txtNone = Child(m.panelGetHeart, "Txt_None", false);
    m.btnKanShiPin = MakeButton(m.panelGetHeart, "btnKanShiPin");
    MainMenuUIManager* ui = m.ui;
    GameObject* none = m.txtNone;
    m.btnKanShiPin->onClick.AddListener(Callback<>::Bind([ui, none] { ui->OnClickKanShiPin(none); }, ui));
    m.getHeartClose = MakeButton(m.panelGetHeart, "btnClose");
    m.getHeartClose->onClick.AddListener(m.ui, &MainMenuUIManager::HidePanelGetHeart);
    m.btnGetHeart = MakeButton(canvas, "btnGetHeart");
    m.btnGetHeart->onClick.AddListener(m.ui, &MainMenuUIManager::ShowPanelGetHear);

    m.ui->mute = MakeButton(canvas, "mute");
    m.ui->play = MakeButton(canvas, "play");

    if (WithPager()) {
        auto* pagerObject = Child(canvas, "SlidePage");
        m.pager = m.ui->slidePage = pagerObject->AddComponent<SlidePage>();
        for (auto [field, id] : {std::pair{&MenuObjects::level1, 1}, {&MenuObjects::level2, 2}}) {
            auto* level = Child(pagerObject, "Level" + std::to_string(id))->AddComponent<LevelInfo>();
            level->levelID = id;
            m.*field = level;
        }
    }
}

class MenuTest : public TestSupport::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        AdSimulation::fill = AdFill::Never;
        WithPager() = true;
        SceneManager::Register("MainMenu", BuildMenu);
        SceneManager::Register("Elsewhere", [] { GameObject::Create("Room"); });
    }
    void TearDown() override {
        AdsTest::TearDown();
        WithPager() = true;
    }

    static DataManager* Data() { return DataManager::Instance(); }

    // Builds the menu and runs its first frame (creation and start steps).
    static void StartMenu() {
        SceneManager::LoadScene("MainMenu");
        Tick();
    }
    static void Seconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.999)); }
    static void Click(Button* button) {
        Input::QueueClick(button->gameObject());
        Tick();
    }
    // A rewarded video held once the menu's own request has come back.
    static void StartMenuWithRewardedVideo() {
        AdSimulation::fill = AdFill::Always;
        StartMenu();
        Seconds(AdSimulation::latency + 0.1);
        ASSERT_TRUE(Script::AD::AdManager::GetInstance()->IsRewardAdLoaded());
    }
    static bool Shown(GameObject* o) { return o->activeSelf(); }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Services::FirebaseAnalytics::TakeEvents()) names.push_back(e.name);
        return names;
    }
};

}  // namespace

TEST_F(MenuTest, HeartLabelShowsThreeFewerOnlyAfterTheTutorialsFirstGold) {
    struct Case {
        int lastLevel, change;
        bool granted;  // the run just played granted the tutorial's hearts
        bool animated;
    };
    const Case cases[] = {{0, 2, true, true},   {0, 2, false, false}, {0, 1, false, false},
                          {0, 0, false, false}, {1, 2, false, false}, {4, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lastLevel " + std::to_string(c.lastLevel) + " change " + std::to_string(c.change) +
                     (c.granted ? " granted" : ""));
        Data()->tutorialHeartsToShow = c.granted;
        Data()->heart = 5;
        Data()->silverSum = 4;
        Data()->goldSum = 2;
        Data()->lastLevel = c.lastLevel;
        Data()->change = c.change;
        StartMenu();
        EXPECT_EQ(M().silver->text(), "4");
        EXPECT_EQ(M().gold->text(), "2");
        EXPECT_EQ(M().heart->text(), c.animated ? "2" : "5");
        EXPECT_EQ(Shown(M().heartAnimation), c.animated);
        Seconds(kHeartAnimationSeconds - 0.1);
        EXPECT_EQ(M().heart->text(), c.animated ? "2" : "5");
        Seconds(0.2);  // the animation's end broadcasts HeartPlayFinish
        EXPECT_EQ(M().heart->text(), "5");
        EXPECT_FALSE(Shown(M().heartAnimation));
        EXPECT_FALSE(Data()->tutorialHeartsToShow);  // shown once
    }
}

TEST_F(MenuTest, HeartLabelNeverShowsANegativeCount) {
    Data()->heart = 1;  // hearts set aside behind the menu's back
    Data()->lastLevel = 0;
    Data()->change = 2;
    Data()->tutorialHeartsToShow = true;
    StartMenu();
    EXPECT_EQ(M().heart->text(), "0");
    Seconds(kHeartAnimationSeconds + 0.1);
    EXPECT_EQ(M().heart->text(), "1");
}

TEST_F(MenuTest, SoundSwitchStoresTheChoiceAndOnlyTheUnmuteClickIsHeard) {
    Data()->noMute = false;
    StartMenu();
    EXPECT_FALSE(Shown(M().ui->mute->gameObject()));
    EXPECT_TRUE(Shown(M().ui->play->gameObject()));
    AudioSource::TakeRecord();

    Click(M().ui->play);
    EXPECT_TRUE(Data()->noMute);
    EXPECT_EQ(PlayerPrefs::GetInt("noMute", -1), 1);
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"buttonSound", "play"}}));
    EXPECT_TRUE(Shown(M().ui->mute->gameObject()));
    EXPECT_FALSE(Shown(M().ui->play->gameObject()));

    Click(M().ui->mute);
    EXPECT_FALSE(Data()->noMute);
    EXPECT_EQ(PlayerPrefs::GetInt("noMute", -1), 0);
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
    EXPECT_FALSE(Shown(M().ui->mute->gameObject()));
    EXPECT_TRUE(Shown(M().ui->play->gameObject()));
}

TEST_F(MenuTest, WatchingTheRewardedVideoToItsEndGivesOneHeartAndClosesThePanel) {
    struct Case {
        AdViewer viewer;
        bool rewarded;
    };
    for (const Case& c : {Case{AdViewer::Watch, true}, Case{AdViewer::Close, false}}) {
        SCOPED_TRACE(c.rewarded ? "watched" : "closed early");
        Data()->heart = 5;
        StartMenuWithRewardedVideo();
        Click(M().btnGetHeart);
        ASSERT_TRUE(Shown(M().panelGetHeart));
        Logs();
        EventNames();

        AdSimulation::viewer = c.viewer;
        Click(M().btnKanShiPin);
        EXPECT_TRUE(Has(Logs(), "转到激励视频广告"));
        Seconds(AdSimulation::length + 0.1);  // the advertisement plays, then its events arrive

        EXPECT_EQ(Data()->heart, c.rewarded ? 6 : 5);
        EXPECT_EQ(Shown(M().panelGetHeart), !c.rewarded);
        EXPECT_EQ(M().pager->controlSwitch, c.rewarded);
        EXPECT_EQ(Has(Logs(), "激励视频回调"), c.rewarded);
        const auto events = EventNames();
        EXPECT_TRUE(Has(events, "自_数量_点击激励视频得心按钮次数"));
        EXPECT_EQ(Has(events, "自_数量_激励广告成功给予奖励心次数"), c.rewarded);
        if (c.rewarded) {
            EXPECT_TRUE(Shown(M().heartAnimation));
            EXPECT_EQ(M().heart->text(), "5");  // rewritten when the animation ends
            Seconds(kHeartAnimationSeconds + 0.1);
            EXPECT_EQ(M().heart->text(), "6");
        }
        AdSimulation::viewer = AdViewer::Watch;
    }
}

TEST_F(MenuTest, WithoutARewardedVideoTheNoticeShowsAndClosingHidesIt) {
    Data()->heart = 5;
    StartMenu();
    Click(M().btnGetHeart);
    Logs();
    Click(M().btnKanShiPin);
    EXPECT_TRUE(Shown(M().txtNone));
    EXPECT_TRUE(Shown(M().panelGetHeart));
    EXPECT_FALSE(M().pager->controlSwitch);
    EXPECT_EQ(Data()->heart, 5);
    EXPECT_TRUE(Has(Logs(), "没有广告"));

    Click(M().getHeartClose);
    EXPECT_FALSE(Shown(M().txtNone));
    EXPECT_FALSE(Shown(M().panelGetHeart));
    EXPECT_TRUE(M().pager->controlSwitch);
}

TEST_F(MenuTest, ARewardAfterAFailedTryLeavesNoStaleNotice) {
    StartMenu();
    Click(M().btnGetHeart);
    Click(M().btnKanShiPin);  // no video yet
    ASSERT_TRUE(Shown(M().txtNone));
    AdSimulation::fill = AdFill::Always;
    Script::AD::AdManager::GetInstance()->LoadRewardAd();
    Seconds(AdSimulation::latency + 0.1);
    Click(M().btnKanShiPin);
    Seconds(AdSimulation::length + 0.1);
    ASSERT_FALSE(Shown(M().panelGetHeart));
    EXPECT_FALSE(Shown(M().txtNone));  // the next opening starts clean
}

TEST_F(MenuTest, GetHeartPanelButtonsClickButTheRewardIsSilent) {
    StartMenu();
    const std::vector<AudioRecord> click{{"buttonSound", "play"}};
    const std::pair<const char*, void (*)()> steps[] = {
        {"open", [] { Click(M().btnGetHeart); }},
        {"watch with no video ready", [] { Click(M().btnKanShiPin); }},
        {"close", [] { Click(M().getHeartClose); }},
        {"open again", [] { Click(M().btnGetHeart); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        AudioSource::TakeRecord();
        step();
        EXPECT_EQ(AudioSource::TakeRecord(), click);
    }
    M().ui->SuccessCallback();
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
}

TEST_F(MenuTest, UpgradePanelShowsThePriceAndBindsBuyToTheLastOpenedLevelOnly) {
    StartMenu();
    Data()->levelDatas[1].price = 2;
    Data()->levelDatas[2].price = 3;

    M().ui->ShowPanelUpgrade(M().level1);
    EXPECT_EQ(M().txtNumber->text(), "2");
    EXPECT_TRUE(Shown(M().panelUpgrade));
    EXPECT_FALSE(Shown(M().pager->gameObject()));
    EXPECT_FALSE(M().pager->controlSwitch);
    EXPECT_EQ(M().btnBuy->onClick.listenerCount(), 1);
    EXPECT_EQ(M().ui->boundLevel(), M().level1);

    AudioSource::TakeRecord();
    Click(M().upgradeClose);
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"buttonSound", "play"}}));
    EXPECT_FALSE(Shown(M().panelUpgrade));
    EXPECT_TRUE(Shown(M().pager->gameObject()));
    EXPECT_TRUE(M().pager->controlSwitch);

    M().ui->ShowPanelUpgrade(M().level2);
    M().ui->HidePanelUpgrade();
    M().ui->ShowPanelUpgrade(M().level2);  // the same level again adds no second binding
    EXPECT_EQ(M().txtNumber->text(), "3");
    EXPECT_EQ(M().btnBuy->onClick.listenerCount(), 1);
    EXPECT_EQ(M().ui->boundLevel(), M().level2);
    // The one binding is level 2's: removing level 1's leaves it, removing level 2's leaves none.
    M().btnBuy->onClick.RemoveListener(M().level1, &LevelInfo::Upgrade);
    EXPECT_EQ(M().btnBuy->onClick.listenerCount(), 1);
    M().btnBuy->onClick.RemoveListener(M().level2, &LevelInfo::Upgrade);
    EXPECT_EQ(M().btnBuy->onClick.listenerCount(), 0);
}

TEST_F(MenuTest, UpgradeSucceedClosesSilentlyWithTheHeartAnimation) {
    StartMenu();
    M().ui->ShowPanelUpgrade(M().level1);
    AudioSource::TakeRecord();
    M().ui->UpgradeSucceed();
    EXPECT_FALSE(Shown(M().panelUpgrade));
    EXPECT_TRUE(Shown(M().pager->gameObject()));
    EXPECT_TRUE(M().pager->controlSwitch);
    EXPECT_TRUE(Shown(M().heartAnimation));
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
}

TEST_F(MenuTest, UpgradePanelRefusesALevelWithoutARecord) {
    StartMenu();
    Logs();
    M().level1->levelID = static_cast<int32_t>(Data()->levelDatas.size());
    M().ui->ShowPanelUpgrade(M().level1);
    M().level1->levelID = -1;
    M().ui->ShowPanelUpgrade(M().level1);
    M().ui->ShowPanelUpgrade(nullptr);
    EXPECT_FALSE(Shown(M().panelUpgrade));
    EXPECT_TRUE(M().pager->controlSwitch);
    EXPECT_EQ(M().btnBuy->onClick.listenerCount(), 0);
    EXPECT_EQ(Logs().size(), 2u);
}

TEST_F(MenuTest, NotEnoughNoticeGoesPointFourSecondsAfterTheFirstTry) {
    StartMenu();
    M().ui->ShowPanelUpgrade(M().level1);
    M().ui->ShowHeartNotEnough();
    EXPECT_TRUE(Shown(M().txtNotEnough));
    Tick(12);  // 0.2 s
    M().ui->ShowHeartNotEnough();  // a second try does not prolong the notice
    Tick(11);
    EXPECT_TRUE(Shown(M().txtNotEnough));
    Tick();  // 0.4 s after the first try
    EXPECT_FALSE(Shown(M().txtNotEnough));
    EXPECT_TRUE(Shown(M().panelUpgrade));
    Tick(24);
    EXPECT_FALSE(Shown(M().txtNotEnough));
}

TEST_F(MenuTest, EveryPanelHoldsThePagerAndEachCloseGivesItBack) {
    struct Case {
        const char* name;
        void (*open)();
        void (*close)();
        GameObject* MenuObjects::*panel;
        bool pagerHidden;
    };
    const Case cases[] = {
        {"get-heart, closed", [] { Click(M().btnGetHeart); }, [] { Click(M().getHeartClose); }, &MenuObjects::panelGetHeart, false},
        {"get-heart, rewarded", [] { Click(M().btnGetHeart); }, [] { M().ui->SuccessCallback(); }, &MenuObjects::panelGetHeart, false},
        {"upgrade, closed", [] { M().ui->ShowPanelUpgrade(M().level2); }, [] { Click(M().upgradeClose); }, &MenuObjects::panelUpgrade, true},
        {"upgrade, bought", [] { M().ui->ShowPanelUpgrade(M().level2); }, [] { M().ui->UpgradeSucceed(); }, &MenuObjects::panelUpgrade, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMenu();
        c.open();
        EXPECT_TRUE(Shown(M().*c.panel));
        EXPECT_FALSE(M().pager->controlSwitch);
        EXPECT_EQ(Shown(M().pager->gameObject()), !c.pagerHidden);
        c.close();
        EXPECT_FALSE(Shown(M().*c.panel));
        EXPECT_TRUE(M().pager->controlSwitch);
        EXPECT_TRUE(Shown(M().pager->gameObject()));
    }
}

TEST_F(MenuTest, NoPanelOpensWhileThePagerIsBusy) {
    StartMenu();
    M().pager->controlSwitch = false;  // a step or the walk to a new world
    AudioSource::TakeRecord();
    Click(M().btnGetHeart);
    M().ui->ShowPanelUpgrade(M().level1);
    EXPECT_FALSE(Shown(M().panelGetHeart));
    EXPECT_FALSE(Shown(M().panelUpgrade));
    EXPECT_TRUE(Shown(M().pager->gameObject()));
    EXPECT_EQ(M().btnBuy->onClick.listenerCount(), 0);
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
    // A close that is not of an open panel hands nothing back mid-walk.
    M().ui->HidePanelGetHeart();
    M().ui->HidePanelUpgrade();
    M().ui->UpgradeSucceed();
    M().ui->SuccessCallback();
    EXPECT_FALSE(M().pager->controlSwitch);

    // One panel at a time: the open get-heart panel holds the pager, so the upgrade panel stays shut.
    M().pager->controlSwitch = true;
    Click(M().btnGetHeart);
    M().ui->ShowPanelUpgrade(M().level1);
    EXPECT_FALSE(Shown(M().panelUpgrade));
    EXPECT_TRUE(Shown(M().pager->gameObject()));
}

TEST_F(MenuTest, WithoutAPagerThePanelsStillOpenAndClose) {
    WithPager() = false;
    StartMenu();
    Click(M().btnGetHeart);
    EXPECT_TRUE(Shown(M().panelGetHeart));
    Click(M().getHeartClose);
    EXPECT_FALSE(Shown(M().panelGetHeart));

    auto* level = GameObject::Create("Level1")->AddComponent<LevelInfo>();
    level->levelID = 1;
    M().ui->ShowPanelUpgrade(level);
    EXPECT_TRUE(Shown(M().panelUpgrade));
    Click(M().upgradeClose);
    EXPECT_FALSE(Shown(M().panelUpgrade));
}

TEST_F(MenuTest, AControllerWithNothingWiredStaysQuiet) {
    SceneManager::Register("Bare", [] { M().ui = GameObject::Create("Canvas")->AddComponent<MainMenuUIManager>(); });
    SceneManager::LoadScene("Bare");
    Tick();
    MainMenuUIManager* ui = M().ui;
    auto* level = GameObject::Create("Level1")->AddComponent<LevelInfo>();
    ui->ShowPanelGetHear();
    ui->OnClickKanShiPin(nullptr);
    ui->SuccessCallback();
    ui->HidePanelGetHeart();
    ui->ShowPanelUpgrade(level);
    ui->ShowHeartNotEnough();
    ui->UpgradeSucceed();
    ui->HidePanelUpgrade();
    ui->Mute();
    ui->Play();
    ui->UpadteInfo({});
    const int hearts = Data()->heart;
    ui->SuccessCallback();
    Seconds(0.5);
    EXPECT_EQ(Data()->heart, hearts + 1);  // the reward still counts
}

TEST_F(MenuTest, EachMenuStartReloadsTheStoredWorldUnlock) {
    struct Case {
        bool stored;
        int value;
        int expected;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{true, 2, 2}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(c.value) : "absent");
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("worldUnlocking", c.value);
        Data()->worldUnlocking = 3;  // left over from the level scene
        StartMenu();
        EXPECT_EQ(Data()->worldUnlocking, c.expected);
        EXPECT_EQ(PlayerPrefs::HasKey("worldUnlocking"), c.stored);  // reading stores nothing
    }
}

TEST_F(MenuTest, LeavingTheMenuRemovesTheCounterListener) {
    StartMenu();
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::HeartPlayFinish), 1u);
    StartMenu();  // back from a level: the new menu's listener replaces the old one
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::HeartPlayFinish), 1u);
    SceneManager::LoadScene("Elsewhere");
    Tick();
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::HeartPlayFinish), 0u);
    EventCenter::Broadcast(EventTypeGame::HeartPlayFinish);  // reaches nothing that is gone
}

TEST_F(MenuTest, MenuStartAsksForTheAdvertisementsInOrder) {
    AdSimulation::fill = AdFill::Always;
    StartMenu();
    EXPECT_EQ(PangolinSdk::PermissionRequests(), 1);  // Initialize
    std::vector<PangolinAdFormat> formats;
    for (const auto& request : PangolinSdk::Requests()) formats.push_back(request.format);
    EXPECT_EQ(formats, (std::vector<PangolinAdFormat>{PangolinAdFormat::ExpressBanner, PangolinAdFormat::RewardVideo,
                                                      PangolinAdFormat::FullScreenVideo}));
    const auto lines = Logs();
    const auto init = std::find(lines.begin(), lines.end(), "穿山甲广告工具类初始化");
    const auto banner = std::find(lines.begin(), lines.end(), "穿山甲广告加载横幅广告");
    ASSERT_NE(init, lines.end());
    ASSERT_NE(banner, lines.end());
    EXPECT_LT(init, banner);

    Seconds(AdSimulation::latency + 0.1);
    StartMenu();  // every return to the menu asks again
    EXPECT_EQ(PangolinSdk::PermissionRequests(), 2);
}

TEST_F(MenuTest, OnlyAnAvailableFirebaseSwitchesAnalyticsOnAndRegistersMessaging) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableOther,
                                    DependencyStatus::UnavailableUpdateRequired}) {
        const bool available = status == DependencyStatus::Available;
        SCOPED_TRACE(std::string(FirebaseApp::StatusName(status)));
        TestSupport::FreshProcess();
        FirebaseApp::SetNextStatus(status);
        StartMenu();
        Tick();  // the check's worker has reported
        EXPECT_EQ(Script::FirebaseEvent::FirebaseEvent::GetInstance()->IsFirebaseCanUse(), available);
        EXPECT_EQ(FirebaseMessaging::TokenReceivedSubscriptions(), available ? 1u : 0u);
        EXPECT_EQ(FirebaseMessaging::MessageReceivedSubscriptions(), available ? 1u : 0u);
        StartMenu();  // the check runs again on every menu start
        Tick();
        EXPECT_EQ(FirebaseMessaging::TokenReceivedSubscriptions(), available ? 2u : 0u);
    }
}
