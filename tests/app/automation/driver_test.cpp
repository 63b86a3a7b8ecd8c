// The automation driver, run in-process on a small test scene and on the hub.
#include "app/automation/driver.h"

#include <sstream>

#include "analytics/firebase_cloud_messaging_manager.h"
#include "analytics/firebase_event.h"
#include "core/data_manager.h"
#include "platform/input.h"
#include "platform/player_prefs.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "platform/services/firebase_app.h"
#include "platform/services/firebase_messaging.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

using namespace Platform;
using App::Json;

namespace {

// Records the pointer as the game reads it.
class PointerProbe : public Component {
public:
    int presses = 0, releases = 0;
    glm::vec2 lastHeld{0.0f};
    void Update() override {
        if (Input::GetMouseButtonDown()) ++presses;
        if (Input::GetMouseButtonUp()) ++releases;
        if (Input::GetMouseButton()) lastHeld = Input::mousePosition();
    }
};

PointerProbe* probe = nullptr;

void BuildTestScene() {
    auto* room = GameObject::Create("Room");
    auto* door = GameObject::Create("door1", room);
    door->AddComponent<TestSupport::Recorder>("door1");
    auto* hidden = GameObject::Create("Hidden", room);
    hidden->SetActive(false);
    probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
}

class DriverTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterAll();
        SceneManager::Register("TestRoom", BuildTestScene);
    }
    Json Send(const std::string& line) { return Json::parse(driver.HandleLine(line)); }

    App::Driver driver;
};

}  // namespace

TEST_F(DriverTest, BadLinesAnswerOkFalseAndTheDriverGoesOn) {
    for (const char* line : {"not json", "[1,2]", "{}", R"({"cmd":"fly"})", R"({"cmd":"tick","frames":0})",
                             R"({"cmd":"tick","frames":"ten"})", R"({"cmd":"tick","frames":1000001})",
                             R"({"cmd":"swipe","dir":"sideways"})", R"({"cmd":"pointer","action":"hover"})",
                             R"({"cmd":"drag","from":[1],"to":[2,3]})", R"({"cmd":"wait"})",
                             R"({"cmd":"drag","from":[1e39,0],"to":[2,3]})",
                             R"({"cmd":"swipe","dir":"up","pixels":1e39})",
                             R"({"cmd":"pointer","action":"down","x":1e39})",
                             R"({"cmd":"prefs","set":{"heart":"many"}})",
                             R"({"cmd":"prefs","set":{"heart":18446744073709551615}})",
                             R"({"cmd":"firebase","status":"Maybe"})",
                             R"({"cmd":"load","scene":"StartSpace","level":99})", R"({"cmd":"expect","state":"frame"})",
                             R"({"cmd":"click","path":"Nowhere"})", R"({"cmd":"screenshot","file":"x.png"})"}) {
        const Json answer = Send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    EXPECT_EQ(Send(R"({"cmd":"tick"})")["ok"], true);
}

// A script's run fails when any answer is ok:false, wherever "ok" falls among the answer's keys.
TEST_F(DriverTest, RunSaysWhetherAnyAnswerFailed) {
    struct Case {
        const char* lines;
        bool anyFailed;
    };
    for (const Case& c : {Case{"{\"cmd\":\"tick\"}\n\n{\"cmd\":\"scene\"}\n", false},
                          Case{"{\"cmd\":\"tick\"}\n{\"cmd\":\"fly\"}\n{\"cmd\":\"tick\"}\n", true},
                          Case{"{\"cmd\":\"tick\",\"frames\":0}\n", true}, Case{"not json\n", true}}) {
        std::istringstream input(c.lines);
        testing::internal::CaptureStdout();
        const bool failed = driver.Run(input);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(failed, c.anyFailed) << c.lines;
    }
}

// The page's driver answers what the browser tests drive it by and none of the rest (which it does not
// link), while a front-end's own command still reaches it.
TEST_F(DriverTest, ThePageDriverAnswersItsSubsetOnly) {
    App::Driver page = App::Driver::ForPage();
    page.AddCommand("overlay", [](const Json&) { return Json{{"ok", true}}; });
    for (const char* line : {R"({"cmd":"tick"})", R"({"cmd":"state"})", R"({"cmd":"find","path":"Nowhere"})",
                             R"({"cmd":"swipe","dir":"up"})", R"({"cmd":"events"})", R"({"cmd":"logs"})",
                             R"({"cmd":"sounds"})", R"({"cmd":"prefs","set":{"heart":5}})", R"({"cmd":"load","scene":"TestRoom"})",
                             R"({"cmd":"overlay"})"})
        EXPECT_EQ(Json::parse(page.HandleLine(line))["ok"], true) << line;
    for (const char* cmd : {"wait", "scene", "click", "pointer", "drag", "expect", "music", "firebase", "ads", "project", "quit"}) {
        const Json answer = Json::parse(page.HandleLine(Json{{"cmd", cmd}}.dump()));
        EXPECT_EQ(answer["error"], std::string("unknown command \"") + cmd + "\"");
        EXPECT_NE(Json::parse(driver.HandleLine(Json{{"cmd", cmd}}.dump())).value("error", ""),
                  answer["error"].get<std::string>());
    }
    EXPECT_FALSE(page.quitRequested());
}

TEST_F(DriverTest, HubStartsWithFreshInstallValues) {
    Engine::Boot("MainMenu");
    const Json state = Send(R"({"cmd":"state"})");
    ASSERT_EQ(state["ok"], true);
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["data"]["heart"], 0);
    EXPECT_EQ(state["data"]["silverSum"], 0);
    EXPECT_EQ(state["data"]["goldSum"], 0);
    EXPECT_EQ(state["data"]["worldUnlocking"], 0);
    EXPECT_EQ(state["data"]["noMute"], true);
    EXPECT_EQ(state["data"]["pageID"], 2);
    EXPECT_EQ(state["menu"], Json({{"controlSwitch", true}}));
    EXPECT_EQ(Send(R"({"cmd":"expect","state":"data.pageID","equals":3})")["ok"], false);
    EXPECT_EQ(Send(R"({"cmd":"expect","state":"data.pageID","equals":2})")["ok"], true);
    // Whole numbers are exact, large ones too; floats allow rounding.
    Send(R"({"cmd":"prefs","set":{"heart":20000}})");
    EXPECT_EQ(Send(R"({"cmd":"expect","state":"data.heart","equals":20001})")["ok"], false);
    EXPECT_EQ(Send(R"({"cmd":"expect","state":"data.heart","equals":20000.0})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"expect","state":"timeScale","equals":1.00001})")["ok"], true);
}

TEST_F(DriverTest, HubStartsTheFirebaseCheckWhoseStatusDecidesReadiness) {
    for (const auto& [status, ready] : {std::pair{"Available", true}, std::pair{"UnavailableOther", false}}) {
        TestSupport::FreshProcess();
        EXPECT_EQ(Send(std::string(R"({"cmd":"firebase","status":")") + status + "\"}")["ok"], true);
        Engine::Boot("MainMenu");
        Send(R"({"cmd":"tick","frames":2})");
        Script::FirebaseEvent::FirebaseEvent::GetInstance()->EventWatchRewardAd();
        EXPECT_EQ(Send(R"({"cmd":"events"})")["events"].size(), ready ? 1u : 0u) << status;
        EXPECT_EQ(Services::FirebaseMessaging::TokenReceivedSubscriptions(), ready ? 1u : 0u) << status;
    }
}

TEST_F(DriverTest, PrefsEditsTheStoreAndDataManagerRereadsIt) {
    Engine::Boot("MainMenu");
    EXPECT_EQ(Send(R"({"cmd":"prefs","set":{"heart":5,"noMute":0,"level3":2}})")["ok"], true);
    Json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["data"]["heart"], 5);
    EXPECT_EQ(state["data"]["noMute"], false);
    EXPECT_EQ(state["prefs"]["level3"], 2);
    EXPECT_EQ(Send(R"({"cmd":"prefs","clear":true})")["ok"], true);
    state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["data"]["heart"], 0);
    EXPECT_EQ(state["data"]["noMute"], true);
    EXPECT_TRUE(state["prefs"].empty());
}

TEST_F(DriverTest, LoadPassesThroughTheHubAndSetsTheLevelToPlay) {
    const Json answer = Send(R"({"cmd":"load","scene":"TestRoom","level":4,"world":1})");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["scene"], "TestRoom");
    EXPECT_TRUE(SceneManager::HasBeenLoaded("MainMenu"));
    const Json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["data"]["level"], 4);
    EXPECT_EQ(state["data"]["world"], 1);
    EXPECT_EQ(state["data"]["change"], 0);
}

TEST_F(DriverTest, FindDescribesObjectsInactiveOnesIncluded) {
    Send(R"({"cmd":"load","scene":"TestRoom"})");
    Json found = Send(R"({"cmd":"find","path":"Room/door1"})");
    EXPECT_EQ(found["exists"], true);
    EXPECT_EQ(found["path"], "Room/door1");
    EXPECT_EQ(found["components"], Json::array({"Recorder"}));
    EXPECT_EQ(found["siblingIndex"], 0);
    found = Send(R"({"cmd":"find","name":"Hidden","under":"Room"})");
    EXPECT_EQ(found["exists"], true);
    EXPECT_EQ(found["activeInHierarchy"], false);
    EXPECT_EQ(Send(R"({"cmd":"find","name":"Ghost"})")["exists"], false);
    EXPECT_EQ(Send(R"({"cmd":"find","path":"Room"})")["children"], Json::array({"door1", "Hidden"}));
}

TEST_F(DriverTest, FindUnderLooksBelowEveryAncestorOfThatName) {
    Send(R"({"cmd":"load","scene":"TestRoom"})");
    auto* map = GameObject::Create("Map");
    GameObject::Create("Lock", map);   // not below an "Image"
    GameObject::Create("Image", map);  // an "Image" without a lock comes first
    GameObject::Create("Lock", GameObject::Create("Image", GameObject::Create("Card", map)));
    EXPECT_EQ(Send(R"({"cmd":"find","name":"Lock","under":"Image"})")["path"], "Map/Card/Image/Lock");
    EXPECT_EQ(Send(R"({"cmd":"find","name":"Lock","under":"Map"})")["path"], "Map/Lock");
    EXPECT_EQ(Send(R"({"cmd":"find","name":"Map","under":"Map"})")["exists"], false);
}

TEST_F(DriverTest, ClickReachesA3DObjectInTheNextFrameAndInactiveObjectsRefuse) {
    Send(R"({"cmd":"load","scene":"TestRoom"})");
    TakeJournal();
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Room/door1"})")["ok"], true);
    EXPECT_TRUE(TakeJournal().empty());
    Send(R"({"cmd":"tick"})");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"door1.OnMouseDown", "door1.Update"}));
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Room/Hidden"})")["ok"], false);
}

TEST_F(DriverTest, SwipePressesAtTheCentreMovesAndReleases) {
    Send(R"({"cmd":"load","scene":"TestRoom"})");
    ASSERT_EQ(Send(R"({"cmd":"swipe","dir":"left","pixels":300})")["ok"], true);
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(probe->releases, 1);
    EXPECT_EQ(probe->lastHeld, glm::vec2(540.0f - 300.0f, 960.0f));
    Send(R"({"cmd":"pointer","action":"down","x":10,"y":20})");
    Send(R"({"cmd":"tick"})");
    EXPECT_EQ(probe->presses, 2);
    EXPECT_EQ(probe->lastHeld, glm::vec2(10.0f, 20.0f));
}

// A fuzzer lowers the frame limit so that every input stays quick: a stroke's moves keep to it too, its
// press and release included, and one past it runs no frame.
TEST_F(DriverTest, StrokesKeepToTheFrameLimit) {
    Send(R"({"cmd":"load","scene":"TestRoom"})");
    driver.frameLimit = 12;
    int64_t before = Time::frameCount;
    EXPECT_EQ(Send(R"({"cmd":"swipe","dir":"up","frames":10})")["ok"], true);
    EXPECT_EQ(Time::frameCount, before + 12);
    before = Time::frameCount;
    for (const char* line : {R"({"cmd":"swipe","dir":"up","frames":11})", R"({"cmd":"drag","from":[0,0],"to":[9,9],"frames":9999})",
                             R"({"cmd":"tick","frames":13})"}) {
        const Json answer = Send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_NE(answer["error"].get<std::string>().find("1 to"), std::string::npos) << answer.dump();
    }
    EXPECT_EQ(Time::frameCount, before);
}

TEST_F(DriverTest, WaitAdvancesByRealTimeAndQuitEnds) {
    Send(R"({"cmd":"load","scene":"TestRoom"})");
    const int64_t before = Time::frameCount;
    EXPECT_EQ(Send(R"({"cmd":"wait","seconds":0.5})")["frame"], before + 30);
    EXPECT_FALSE(driver.quitRequested());
    Send(R"({"cmd":"quit"})");
    EXPECT_TRUE(driver.quitRequested());
}

TEST_F(DriverTest, LogsAreTakenOnce) {
    Log::Error("first");
    Log::Info("second");
    const Json logs = Send(R"({"cmd":"logs"})")["logs"];
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], (Json{{"level", "error"}, {"text", "first"}}));
    EXPECT_EQ(logs[1], (Json{{"level", "info"}, {"text", "second"}}));
    EXPECT_TRUE(Send(R"({"cmd":"logs"})")["logs"].empty());
}

TEST_F(DriverTest, AStoredKeyThatIsNotUtf8StillGivesAStateAnswer) {
    Engine::Boot("MainMenu");
    PlayerPrefs::SetInt("bad\xff", 1);  // as an edited store file can hold
    std::string line;
    ASSERT_NO_THROW(line = driver.HandleLine(R"({"cmd":"state"})"));
    const Json state = Json::parse(line);
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["prefs"]["bad\xEF\xBF\xBD"], 1);
}

// A line nested past any real command, or past a mebibyte, is refused before it becomes a document
// (copying or printing such a document overflowed the stack); brackets inside strings do not count.
TEST_F(DriverTest, DeeplyNestedAndOverlongLinesAreRefusedBeforeParsing) {
    auto nested = [](size_t depth, const std::string& after) {
        return R"({"cmd":"tick","x":)" + std::string(depth, '[') + std::string(depth, ']') + after + "}";
    };
    const struct {
        std::string line;
        std::string error;
    } refused[] = {
        {nested(100000, R"(,"frames":1)"), "nested deeper than 64"},
        {nested(64, ""), "nested deeper than 64"},  // with the command's own object: 65 levels
        {R"({"cmd":"expect","state":"frame","equals":)" + std::string(65000, '[') + std::string(65000, ']') + "}",
         "nested deeper than 64"},
        {R"({"cmd":"tick","pad":")" + std::string(App::Driver::kMaxLineBytes, 'x') + "\"}", "longer than 1048576 bytes"},
    };
    for (const auto& r : refused) {
        const Json answer = Send(r.line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer["error"].get<std::string>().find(r.error), std::string::npos) << answer["error"];
    }
    EXPECT_EQ(Send(nested(63, ""))["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"tick","x":")" + std::string(200, '[') + R"("})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"tick"})")["frame"], 3);
}

// A failed expectation quotes a large value only in part.
TEST_F(DriverTest, ExpectQuotesOnlyAnExcerptOfALargeValue) {
    std::string big = "[1";
    for (int i = 0; i < 50000; ++i) big += ",1";
    big += "]";
    const Json answer = Send(R"({"cmd":"expect","state":"frame","equals":)" + big + "}");
    ASSERT_EQ(answer["ok"], false);
    const std::string error = answer["error"].get<std::string>();
    EXPECT_LT(error.size(), 600u);
    EXPECT_NE(error.find("got 0"), std::string::npos) << error;
}
