#pragma once
// The click area of an object: a box around its position for 3D objects, or, on a user-interface
// object, its rectangle.
#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/rect_transform.h"
#include "platform/transform.h"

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

    // Where a world ray (origin, direction) first meets the box as the object turns and scales it (the
    // 3D hit test: an axis-aligned box would miss the side doors, which are turned a quarter). False
    // when it misses; `distance` is along the direction, in world units when the direction is unit.
    bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance) const {
        const glm::mat4 toLocal = glm::inverse(transform()->localToWorldMatrix());
        const glm::vec3 o(toLocal * glm::vec4(origin, 1.0f));
        const glm::vec3 d(toLocal * glm::vec4(direction, 0.0f));
        const glm::vec3 half = EffectiveSize() * 0.5f;
        float near = -1e30f, far = 1e30f;
        for (int i = 0; i < 3; ++i) {
            const float lo = center[i] - std::abs(half[i]), hi = center[i] + std::abs(half[i]);
            if (std::abs(d[i]) < 1e-12f) {
                if (o[i] < lo || o[i] > hi) return false;
                continue;
            }
            float t0 = (lo - o[i]) / d[i], t1 = (hi - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            if (near > far) return false;
        }
        if (far < 0.0f) return false;
        distance = std::max(near, 0.0f);  // parameters are shared by both spaces (the map is affine)
        return true;
    }

private:
    glm::vec3 WorldCenter() const { return transform()->position() + transform()->lossyScale() * center; }
    glm::vec3 WorldHalfExtents() const {
        const glm::vec3 e = transform()->lossyScale() * EffectiveSize() * 0.5f;
        return {e.x < 0 ? -e.x : e.x, e.y < 0 ? -e.y : e.y, e.z < 0 ? -e.z : e.z};
    }
};

}  // namespace Platform
