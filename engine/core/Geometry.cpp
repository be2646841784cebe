/*
 * Computes bounding boxes from extreme edges or corners, and the inverse of an affine transform.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation or shear can make any corner the extreme one, so all four are transformed.
    Vec2 corners[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane cannot be undone; the identity is returned for it.
    if (det == 0) return {};
    float inv = 1.f / det;
    // With a = d = 2 and tx = 6, det is 4 and the new tx is -12 / 4 = -3: x = 1 maps to 8, and 8 *
    // 0.5 - 3 gives 1 again.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
