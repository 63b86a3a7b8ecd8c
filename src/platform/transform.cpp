#include "platform/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/check.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace Platform {

glm::vec3 Transform::position() const {
    if (!parentTransform) return localPosition;
    return parentTransform->position() +
           parentTransform->rotation() * (parentTransform->lossyScale() * localPosition);
}

void Transform::SetPosition(const glm::vec3& world) {
    if (!parentTransform) {
        localPosition = world;
        return;
    }
    const glm::vec3 scale = parentTransform->lossyScale();
    glm::vec3 local = glm::inverse(parentTransform->rotation()) * (world - parentTransform->position());
    for (int i = 0; i < 3; ++i) local[i] = scale[i] != 0.0f ? local[i] / scale[i] : 0.0f;
    localPosition = local;
}

glm::quat Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parentTransform ? glm::inverse(parentTransform->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScale : localScale;
}

glm::mat4 Transform::localToWorldMatrix() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

void Transform::LookAt(const glm::vec3& worldTarget) {
    glm::vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH turns +z toward the direction, which is the object's forward axis.
    SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    const auto& sib = parentTransform->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    ENGINE_CHECK(parentTransform, Path(), "a root has no sibling index to set");
    auto& sib = parentTransform->children;
    const int count = static_cast<int>(sib.size());
    ENGINE_CHECK(index >= 0 && index < count, Path(),
                 "sibling index " + std::to_string(index) + " is outside 0.." + std::to_string(count - 1));
    const int current = GetSiblingIndex();
    if (current == index) return;
    sib.erase(sib.begin() + current);
    sib.insert(sib.begin() + index, this);
    parentTransform->NotifyChildrenChanged();
}

void Transform::SetAsLastSibling() {
    ENGINE_CHECK(parentTransform, Path(), "a root has no sibling index to set");
    SetSiblingIndex(parentTransform->childCount() - 1);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    ENGINE_CHECK(!owner->isDestroyRequested(), Path(), "an object being destroyed cannot change its parent");
    ENGINE_CHECK(!newParent || !newParent->owner->isDestroyRequested(), Path(),
                 "cannot move under " + newParent->Path() + ", which is being destroyed");
    for (Transform* p = newParent; p; p = p->parentTransform)
        ENGINE_CHECK(p != this, Path(), "cannot move under " + newParent->Path() + ": it would be its own ancestor");
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    Transform* old = parentTransform;
    if (old) std::erase(old->children, this);
    parentTransform = newParent;
    if (newParent) {
        newParent->children.push_back(this);
        owner->sceneName = newParent->owner->sceneName;
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    if (old) old->NotifyChildrenChanged();
    if (newParent) newParent->NotifyChildrenChanged();
    owner->RefreshHierarchyActive();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* node = this;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : node->children)
            if (child->owner->name == part && !child->owner->isDestroyRequested()) {
                next = child;
                break;
            }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

std::string Transform::Path() const {
    return parentTransform ? parentTransform->Path() + "/" + owner->name : owner->name;
}

void Transform::NotifyChildrenChanged() {
    if (Engine::building()) return;  // the layouts place their children once the scene is awake
    auto snapshot = std::vector<Component*>();
    for (const auto& c : owner->Components()) snapshot.push_back(c.get());
    for (Component* c : snapshot)
        if (c->isAwake() && !c->isDestroyed())
            Engine::Guard(owner->name, [&] { c->OnTransformChildrenChanged(); });
}

}  // namespace Platform
