// The designer's door colour tester: a click sets the emission colour from hue, saturation and value.
#include "level/emission_color_tester.h"

#include <gtest/gtest.h>

#include "platform/box_collider.h"
#include "platform/input.h"
#include "platform/mesh_renderer.h"
#include "scenes/dev_tools.h"
#include "support/engine_fixture.h"

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::MeshRenderer;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class EmissionColorTesterTest : public TestSupport::EngineTest {
protected:
    void Click(GameObject* target) {
        Platform::Input::QueueClick(target);
        Tick();
    }
};

TEST_F(EmissionColorTesterTest, AClickSetsTheEmissionFromHueSaturationAndValue) {
    GameObject* door = nullptr;
    LoadScene("Room", [&] {
        door = GameObject::Create("door2");
        door->AddComponent<MeshRenderer>()->material().SetColor("_EmissionColor", Color::Black());
    });
    auto* tester = door->AddComponent<EmissionColorTester>();
    tester->hue = 0.6f;
    tester->saturation = 1.0f;
    tester->value = 1.0f;
    tester->hueStep = 0.55f;
    Tick();

    Click(door);
    const Platform::Material& material = door->GetComponent<MeshRenderer>()->material();
    ExpectColor(material.GetColor("_EmissionColor"), {0.0f, 0.4f, 1.0f, 1.0f});  // the blue door's colour
    EXPECT_NEAR(tester->hue, 0.15f, 1e-5f);  // 0.6 + 0.55, wrapped

    Click(door);
    ExpectColor(material.GetColor("_EmissionColor"), {1.0f, 0.9f, 0.0f, 1.0f});  // the yellow door's colour
}

TEST_F(EmissionColorTesterTest, DoorsGetTheTesterOnlyWithTheDesignerTools) {
    GameObject* plain = nullptr;
    GameObject* tooled = nullptr;
    LoadScene("Room", [&] {
        plain = GameObject::Create("door1");
        plain->AddComponent<MeshRenderer>();
        Scenes::DevTools::AddDoorTools(plain);
        Scenes::DevTools::SetEnabled(true);
        tooled = GameObject::Create("door2");
        tooled->AddComponent<MeshRenderer>();
        Scenes::DevTools::AddDoorTools(tooled);
    });
    EXPECT_EQ(plain->GetComponent<EmissionColorTester>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Platform::BoxCollider>(), nullptr);
    ASSERT_NE(tooled->GetComponent<EmissionColorTester>(), nullptr);
    EXPECT_NE(tooled->GetComponent<Platform::BoxCollider>(), nullptr);  // so a front-end's click finds it

    Click(tooled);
    ExpectColor(tooled->GetComponent<MeshRenderer>()->material().GetColor("_EmissionColor"), {1, 0, 0, 1});
}

}  // namespace
