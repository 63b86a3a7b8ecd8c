// The driver on widgets: the fields `find` reports, clicks on buttons, drags of a scroll view, sounds.
#include "app/automation/driver.h"

#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/scroll_rect.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "support/ui_world.h"

using namespace Platform;
using App::Json;

namespace {

class Counter : public Component {
public:
    int clicks = 0, begins = 0, ends = 0;
    void OnClick() { ++clicks; }
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};

class DriverWidgets : public TestSupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* canvas = MakeCanvas();
        auto* button = MakeWidget("btnPlay", canvas, {300, 120}, {0, -600});
        button->AddComponent<Image>()->color = Color(1, 0, 0, 1);
        counter = button->AddComponent<Counter>();
        button->AddComponent<Button>()->onClick.AddListener(counter, &Counter::OnClick);
        auto* label = MakeWidget("Txt_Number", canvas, {300, 100}, {0, 600});
        label->AddComponent<Text>()->SetText("12");
        auto* locked = MakeWidget("btnLocked", canvas, {100, 100}, {300, -600});
        locked->AddComponent<Button>()->interactable = false;
        MakeWidget("toggle", canvas, {100, 100}, {-300, -600})->AddComponent<Toggle>();
        auto* pager = MakeWidget("pager", canvas, {1080, 600});
        auto* scroll = pager->AddComponent<ScrollRect>();
        pager->AddComponent<Image>();
        pagerEvents = pager->AddComponent<Counter>();
        auto* content = MakeWidget("content", pager, {3240, 600});
        scroll->content = content->GetComponent<RectTransform>();
        sound = GameObject::Create("Sounds")->AddComponent<AudioSource>();
        sound->label = "paoSound";
        Tick();
    }
    Json Send(const std::string& line) { return Json::parse(driver.HandleLine(line)); }

    App::Driver driver;
    Counter* counter = nullptr;
    Counter* pagerEvents = nullptr;
    AudioSource* sound = nullptr;
};

}  // namespace

TEST_F(DriverWidgets, FindReportsTheWidgetFields) {
    Json found = Send(R"({"cmd":"find","path":"Canvas/btnPlay"})");
    EXPECT_EQ(found["interactable"], true);
    EXPECT_EQ(found["fill"], 1.0);
    EXPECT_EQ(found["color"], Json::array({1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(Send(R"({"cmd":"find","name":"Txt_Number"})")["text"], "12");
    EXPECT_EQ(Send(R"({"cmd":"find","name":"toggle"})")["isOn"], false);
    EXPECT_EQ(Send(R"({"cmd":"expect","name":"Txt_Number","field":"text","equals":"12"})")["ok"], true);
    const Json wrong = Send(R"({"cmd":"expect","name":"Txt_Number","field":"text","equals":"13"})");
    EXPECT_EQ(wrong["ok"], false);
    EXPECT_NE(wrong["error"].get<std::string>().find("\"12\""), std::string::npos);
}

TEST_F(DriverWidgets, ClickRunsButtonListenersNextFrameAndRefusesWhenNotInteractable) {
    ASSERT_EQ(Send(R"({"cmd":"click","path":"Canvas/btnPlay"})")["ok"], true);
    EXPECT_EQ(counter->clicks, 0);
    Send(R"({"cmd":"tick"})");
    EXPECT_EQ(counter->clicks, 1);
    const Json refused = Send(R"({"cmd":"click","name":"btnLocked"})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("interactable"), std::string::npos);
}

TEST_F(DriverWidgets, DragRaisesBeginAndEndOnTheScrollView) {
    ASSERT_EQ(Send(R"({"cmd":"drag","from":[800,960],"to":[300,960]})")["ok"], true);
    EXPECT_EQ(pagerEvents->begins, 1);
    EXPECT_EQ(pagerEvents->ends, 1);
}

TEST_F(DriverWidgets, SoundsListPlaysAndStopsOnce) {
    sound->Play();
    sound->Stop();
    EXPECT_EQ(Send(R"({"cmd":"sounds"})")["sounds"],
              Json::parse(R"([{"source":"paoSound","action":"play"},{"source":"paoSound","action":"stop"}])"));
    EXPECT_TRUE(Send(R"({"cmd":"sounds"})")["sounds"].empty());
}
