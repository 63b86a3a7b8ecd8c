#pragma once
// Base of every game component. The engine calls the lifecycle steps at fixed moments:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   on every activation in the hierarchy (right after Awake the first time)
//   Start      once, in the first frame the component is active, before any Update of that frame
//   Update     every frame while active and started
//   OnDisable  on every deactivation in the hierarchy, and before destruction
//   OnDestroy  at destruction, only for components that were awakened
// Across components, each step runs in creation order (the order in which components were added).
#include <cstdint>
#include <string>

#include "platform/trackable.h"

namespace Platform {

class GameObject;
class Transform;

// Where the pointer is, for drag events.
struct PointerEventData {
    float x = 0;
    float y = 0;
    float deltaX = 0;
    float deltaY = 0;
};

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // Lifecycle steps (see the top of this file).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A click on the 3D object that carries this component (when no widget on it took the click).
    virtual void OnMouseDown() {}
    // A click on a widget: true when the component took it (a button). The engine calls this first and
    // falls back to OnMouseDown when no component of the object took it.
    virtual bool OnPointerClick() { return false; }

    // Drag events of scroll views: they reach every component on the dragged object.
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // The object's children were added, removed or reordered (layouts re-place them).
    virtual void OnTransformChildrenChanged() {}

    bool isAwake() const { return awakened; }
    bool isStarted() const { return started; }
    bool isEnabledInEngine() const { return enabledState; }
    // Destroy was called on its object: the component goes at the end of the frame.
    bool isDestroyRequested() const { return pendingDestroy || destroyed; }
    // Its destruction ran (OnDisable, OnDestroy): it receives nothing from now on.
    bool isDestroyed() const { return destroyed; }

    // Its object's path, for error lines.
    std::string Describe() const override;
    uint64_t creationIndex() const { return creation; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    uint64_t creation = 0;
    bool awakened = false;
    bool enabledState = false;  // OnEnable ran and OnDisable has not run since
    bool started = false;
    bool destroyed = false;     // OnDestroy ran (or destruction began)
    bool pendingDestroy = false;
    bool collected = false;     // marked while the engine gathers a list of components in creation order
};

}  // namespace Platform

#include "platform/game_object.h"

namespace Platform {

inline Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

inline std::string Component::Describe() const { return owner ? owner->path() : "a component"; }

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T, class... Args>
T* Component::AddComponent(Args&&... args) {
    return owner->AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace Platform
