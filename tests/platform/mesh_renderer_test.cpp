/*
 * Sets one loaded Material on two MeshRenderers and changes the first one's emission, expecting
 * the second renderer and the loaded material to stay as they were.
 */
#include "platform/mesh_renderer.h"

#include "support/ui_world.h"

using namespace Platform;

namespace {

class MeshRendererTest : public TestSupport::UIWorld {};

TEST_F(MeshRendererTest, EachRendererHasItsOwnMaterialInstance) {
    auto loaded = Material::Parse(R"({"color": [0.2, 0.4, 0.6], "emission": [0, 0, 0, 1]})", "test");
    ASSERT_TRUE(loaded);
    auto* door1 = GameObject::Create("door1")->AddComponent<MeshRenderer>();
    auto* door2 = GameObject::Create("door2")->AddComponent<MeshRenderer>();
    door1->SetMaterial(*loaded);
    door2->SetMaterial(*loaded);

    // Hue 0, saturation 1 and value 2 give red 2: a value above 1 has to come through unclamped.
    door1->material().SetColor("_EmissionColor", Color::HSVToRGB(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(door1->material().GetColor("_EmissionColor"), Color(2, 0, 0, 1));
    EXPECT_EQ(door2->material().GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(loaded->GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(door2->material().color, Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
