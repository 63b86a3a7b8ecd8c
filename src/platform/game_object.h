#pragma once
// A scene object: a name, an active flag, a transform and its components. Objects are owned by the
// engine; create them with GameObject::Create and remove them with GameObject::Destroy (deferred to the
// end of the frame).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/trackable.h"
#include "platform/transform.h"

namespace Platform {

class Component;
class GameObject;

// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

class GameObject : public Trackable {
public:
    // Creates an active object under `parent` (nullptr: a root of the scene being built or loaded).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    static GameObject* Create(const std::string& name, GameObject* parent) {
        return Create(name, parent ? parent->transform() : nullptr);
    }

    // Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject* object);

    // The first active object with this name in the loaded scenes, roots and descendants; nullptr if none.
    static GameObject* Find(const std::string& name);

    std::string name;

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    // Takes effect at once: OnEnable / OnDisable of the affected components run before this returns.
    void SetActive(bool active);

    Transform* transform() { return &transformData; }
    const Transform* transform() const { return &transformData; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // The scene the object belongs to (its root's); "DontDestroyOnLoad" for objects kept across loads.
    const std::string& scene() const;
    // Destroy was called: the object goes at the end of the frame.
    bool isDestroyRequested() const { return destroyRequested; }

    // "Root/Child/Name", for error lines.
    std::string path() const;
    std::string Describe() const override { return path(); }

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name);
    void AttachComponent(Component* component);
    void RefreshHierarchyActive();

    Transform transformData{this};
    std::vector<std::unique_ptr<Component>> components;
    std::string sceneName;
    bool selfActive = true;
    bool hierarchyActive = false;
    bool destroyRequested = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    components.push_back(std::move(owned));
    AttachComponent(raw);
    return raw;
}

}  // namespace Platform

#include "platform/component.h"
