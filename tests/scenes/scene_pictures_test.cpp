// The pictures of the 3D world are there and decode: every texture a solid of either scene names (door
// symbols, the ground) and every texture of every world's room material, in each of its looks. (The
// content checker covers the widgets' pictures.) Each world's material also gives its walls and floor
// looks of their own and its card a colour.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "support/level_session.h"

namespace {

using Platform::Resources;

class ScenePicturesTest : public TestSupport::LevelSession {
protected:
    static void CollectTextures(Platform::Transform* t, std::set<std::string>& out) {
        if (const auto* r = t->gameObject()->GetComponent<Platform::MeshRenderer>()) {
            if (!r->material().texture.empty()) out.insert(r->material().texture);
            for (const auto& [name, look] : r->material().looks)
                if (!look.texture.empty()) out.insert(look.texture);
        }
        for (Platform::Transform* child : t->Children()) CollectTextures(child, out);
    }
};

TEST_F(ScenePicturesTest, EverySolidsTextureAndEveryRoomMaterialsTextureDecodes) {
    std::set<std::string> textures;
    for (const char* scene : {"MainMenu", "StartSpace"}) {
        if (std::string(scene) == "StartSpace")
            Load(1, 0);
        else
            Do({{"cmd", "load"}, {"scene", scene}});
        for (Platform::GameObject* root : Platform::Engine::Roots()) CollectTextures(root->transform(), textures);
    }
    EXPECT_GE(textures.size(), 5u);  // the door symbols at least

    const size_t worlds = DataManager::Instance()->worldData.size();
    ASSERT_GT(worlds, 0u);
    for (size_t w = 0; w < worlds; ++w) {
        const std::string path = "Material/home/" + std::to_string(w);
        const auto material = Resources::LoadMaterial(path);
        ASSERT_TRUE(material) << path;
        EXPECT_TRUE(material->HasColor("_CardColor")) << path;
        const Platform::MaterialLook walls = material->Look(""), floor = material->Look("floor");
        EXPECT_FALSE(walls.texture.empty()) << path;
        EXPECT_NE(floor.texture, walls.texture) << path << ": the floor has a look of its own";
        for (const auto& look : {walls, floor}) {
            EXPECT_GT(look.tiling, 0.0f) << path;
            textures.insert(look.texture);
        }
    }
    for (const std::string& texture : textures) {
        const auto decoded = Resources::LoadTexture(texture);
        ASSERT_TRUE(decoded) << texture;
        // Textures that repeat over a surface need sides of powers of two (WebGL 1 repeats no others).
        const auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
        EXPECT_TRUE(pot(decoded->width) && pot(decoded->height)) << texture;
    }
}

}  // namespace
