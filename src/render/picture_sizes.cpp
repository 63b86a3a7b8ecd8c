#include "render/picture_sizes.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace Render {
namespace {

bool Bordered(const Platform::Image& image) {
    const glm::vec4& b = image.border;
    return !image.sprite.empty() && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0);
}

void Walk(Platform::Transform* t, PictureSizes& sizes) {
    Platform::GameObject* o = t->gameObject();
    if (!o->activeInHierarchy() || o->isDestroyRequested()) return;
    for (const auto& c : o->Components())
        if (const auto* image = dynamic_cast<const Platform::Image*>(c.get()); image && !image->isDestroyed() && Bordered(*image))
            sizes.Load(image->sprite);
    for (Platform::Transform* child : t->Children()) Walk(child, sizes);
}

}  // namespace

PictureSizes& PictureSizes::Shared() {
    static PictureSizes shared;
    return shared;
}

void PictureSizes::LoadShown() {
    Follow(Platform::Resources::Root());
    walking = true;
    for (Platform::GameObject* root : Platform::Engine::Roots()) Walk(root->transform(), *this);
    walking = false;
}

void PictureSizes::Follow(const std::string& assets) {
    if (assets == root) return;
    sizes.clear();
    root = assets;
}

void PictureSizes::Load(const std::string& sprite) {
    if (!walking) Follow(Platform::Resources::Root());  // a walk has looked once for all its pictures
    if (sizes.count(sprite)) return;
    glm::vec2 size(0.0f);
    if (Platform::Resources::KindOf(sprite) == Platform::AssetKind::Picture)
        if (auto t = Platform::Resources::LoadTexture(sprite)) size = {static_cast<float>(t->width), static_cast<float>(t->height)};
    sizes.emplace(sprite, size);
}

const glm::vec2* PictureSizes::Find(const std::string& sprite) const {
    const auto it = sizes.find(sprite);
    return it == sizes.end() ? nullptr : &it->second;
}

}  // namespace Render
