#pragma once
// Position, rotation and scale of an object, its parent and its ordered children.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // World-space position, rotation and scale (composed through the parents).
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    // Local to world as a matrix: parent x translation x rotation x scale, so a rotated child of a
    // non-uniformly scaled parent is sheared as drawn (the renderer and the 3D hit test use this).
    glm::mat4 localToWorldMatrix() const;

    // Turns the object's forward axis (+z) toward a world point, y up.
    void LookAt(const glm::vec3& worldTarget);

    Transform* parent() const { return parentTransform; }
    // Moves the object under another parent (nullptr: a root of its scene), as its last child. Activation
    // changes that follow from the new parent take effect at once. A move under itself or a descendant,
    // or from or to an object being destroyed, is refused with an error line.
    void SetParent(Transform* newParent, bool worldPositionStays = false);

    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }

    int GetSiblingIndex() const;
    // An index outside 0..childCount-1 of the parent, or a root, is refused with an error line.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Finds a descendant by relative path ("A/B/C"), inactive children included; nullptr when absent.
    Transform* Find(const std::string& path) const;

    // Path from the root, "Root/Child/Leaf".
    std::string Path() const;

private:
    friend class GameObject;
    friend class Engine;

    void NotifyChildrenChanged();

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};

}  // namespace Platform
