/*
 * Creates scene objects, links them into the transform tree and keeps each one's scene name and
 * effective active state. The engine's world owns the objects, while parents hold plain pointers
 * to their children's transforms. Activation changes, component registration and destruction are
 * handed to the engine.
 */
#include "platform/game_object.h"

#include "platform/check.h"
#include "platform/engine.h"
#include "platform/engine_world.h"

namespace Platform {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    const bool late = World().shuttingDown;
    if (late)
        Check::Failed(parent ? parent->Path() + "/" + name : name,
                      "created while the engine shuts down; it is destroyed with the rest");
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* object = owned.get();
    object->sceneName = World().activeScene;
    World().objects.push_back(std::move(owned));
    if (parent) {
        object->transformData.parentTransform = parent;
        parent->children.push_back(&object->transformData);
        // A child takes its parent's scene over the active one, so an object created under a kept
        // root is kept too.
        object->sceneName = parent->gameObject()->sceneName;
    }
    // Set directly, without an activation pass, because a new object has no components to notify
    // yet.
    object->hierarchyActive = object->selfActive && (!parent || parent->gameObject()->hierarchyActive);
    if (parent) parent->NotifyChildrenChanged();
    // The caller may still use it in this step; the shutdown's destruction pass takes it with the others.
    if (late) Engine::RequestDestroy(object);
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (object && !object->destroyRequested) Engine::RequestDestroy(object);
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* root : Engine::Roots()) {
        if (!root->activeInHierarchy()) continue;
        // Depth first over active objects.
        std::vector<Transform*> stack{root->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* o = t->gameObject();
            // Skipping an object here also skips its whole subtree, since its children are never
            // pushed.
            if (!o->activeInHierarchy() || o->destroyRequested) continue;
            if (o->name == name) return o;
            // Pushed in reverse so the first child is popped first: with children A and B, all of
            // A's subtree is searched before B.
            for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
        }
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (selfActive == active) return;
    selfActive = active;
    RefreshHierarchyActive();
}

// Reads the parent's effective state, which must already be up to date. Switching an object on
// under an inactive parent gives false again, so nothing runs.
void GameObject::RefreshHierarchyActive() {
    Transform* parent = transformData.parentTransform;
    const bool shouldBe = selfActive && (!parent || parent->gameObject()->hierarchyActive);
    if (shouldBe == hierarchyActive) return;
    Engine::ApplyActivation(this);
}

const std::string& GameObject::scene() const { return sceneName; }

std::string GameObject::path() const { return transformData.Path(); }

void GameObject::AttachComponent(Component* component) {
    // The owner is set before registration so that engine code handling the component can reach
    // its object.
    component->owner = this;
    Engine::RegisterComponent(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Climbs to the root first, so passing any descendant keeps the whole tree.
    Transform* root = object->transform();
    while (root->parent()) root = root->parent();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Each object stores its own scene name, so every descendant must be retagged, inactive
        // ones included.
        t->gameObject()->sceneName = kKeptSceneName;
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

}  // namespace Platform
