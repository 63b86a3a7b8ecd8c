#pragma once
// The click area of an object: a box around its position for 3D objects, or, on a user-interface
// object, its rectangle.
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/rect_transform.h"

namespace Platform {

class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // in the object's local units; a user-interface object uses its rectangle

    // The box's size in local units: on a user-interface object the rectangle's width and height (the
    // depth stays `size.z`), so the area follows the widget when its layout changes.
    glm::vec3 EffectiveSize() const {
        if (const RectTransform* rt = RectTransform::Of(transform())) {
            const Rect r = rt->rect();
            return {r.width, r.height, size.z};
        }
        return size;
    }

    // World-space corners of the box, ignoring rotation (what a front-end's hit test of a 3D object needs).
    glm::vec3 WorldMin() const { return WorldCenter() - WorldHalfExtents(); }
    glm::vec3 WorldMax() const { return WorldCenter() + WorldHalfExtents(); }

private:
    glm::vec3 WorldCenter() const { return transform()->position() + transform()->lossyScale() * center; }
    glm::vec3 WorldHalfExtents() const {
        const glm::vec3 e = transform()->lossyScale() * EffectiveSize() * 0.5f;
        return {e.x < 0 ? -e.x : e.x, e.y < 0 ? -e.y : e.y, e.z < 0 ? -e.z : e.z};
    }
};

}  // namespace Platform
