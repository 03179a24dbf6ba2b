// Points and transforms in the plane. Y runs down, so positive angles turn clockwise.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>

namespace vantor::bake {

using Point = std::complex<double>;

inline constexpr double degree = std::numbers::pi / 180;

inline double angleOf(Point direction) {
    return std::arg(direction) / degree;
}

inline Point heading(double degrees) {
    return std::polar(1.0, degrees * degree);
}

// The same direction, from -180 to 180.
inline double shortest(double degrees) {
    return std::remainder(degrees, 360.0);
}

// Where the two axes and the origin go. In `a * b`, b applies first.
struct Affine {
    Point x{1, 0}, y{0, 1}, origin{0, 0};

    static Affine move(Point by) { return {.origin = by}; }
    static Affine turn(double degrees) { return {heading(degrees), heading(degrees + 90)}; }
    static Affine scale(double wide, double tall) { return {{wide, 0}, {0, tall}}; }
    static Affine scale(double both) { return scale(both, both); }

    Point operator()(Point p) const { return origin + x * p.real() + y * p.imag(); }
    Affine linear() const { return {x, y}; }
    Affine operator*(const Affine& first) const {
        return {linear()(first.x), linear()(first.y), (*this)(first.origin)};
    }
    double largestScale() const { return std::max(std::abs(x), std::abs(y)); }
};

// An upright box; empty until it has taken in a point.
struct Extent {
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;

    bool empty() const { return left > right; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

    void include(Point p) {
        *this = {std::min(left, p.real()), std::min(top, p.imag()), std::max(right, p.real()),
                 std::max(bottom, p.imag())};
    }
    void include(const Extent& box, const Affine& transform) {
        if (box.empty()) return;
        for (const double x : {box.left, box.right})
            for (const double y : {box.top, box.bottom}) include(transform({x, y}));
    }
};

}  // namespace vantor::bake
