#include "platform/canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace Platform {

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float s = std::min(static_cast<float>(Screen::width) / referenceResolution.x,
                             static_cast<float>(Screen::height) / referenceResolution.y);
    return s > 0.0f ? s : 1.0f;
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scaleFactor();
}

Rect Canvas::ToScreen(const Rect& r) const {
    const float s = scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

glm::vec2 Canvas::ToScreen(glm::vec2 p) const { return p * scaleFactor(); }


std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (GameObject* root : Engine::Roots()) {
        if (!root->activeInHierarchy()) continue;
        std::vector<Transform*> stack{root->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* o = t->gameObject();
            if (!o->activeInHierarchy() || o->isDestroyRequested()) continue;
            if (auto* c = o->GetComponent<Canvas>()) {
                out.push_back(c);  // canvases below it belong to its tree
                continue;
            }
            for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace Platform
