/*
 * Carries boxes through affine transforms and undoes those transforms, for placing, bounding and
 * hit-testing nodes.
 */
#include "platform/scene/Geometry.h"

#include <cmath>
#include <limits>

namespace vantor {

Rect Matrix::operator*(const Rect& r) const {
    const Point centre = *this * Point{r.x + r.width / 2, r.y + r.height / 2};
    // Absolute values keep turned or mirrored sizes positive: after a quarter turn a 4 by 2 box
    // measures 2 by 4.
    const double width = std::abs(a) * r.width + std::abs(c) * r.height;
    const double height = std::abs(b) * r.width + std::abs(d) * r.height;
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

Matrix Matrix::inverse() const {
    const double determinant = a * d - b * c;
    const double k = determinant == 0 ? std::numeric_limits<double>::quiet_NaN() : 1 / determinant;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

}  // namespace vantor
