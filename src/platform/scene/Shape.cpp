/*
 * Turns outlines into triangles and keeps them in one list, three points to a triangle. A fill or
 * stroke appends its triangles and closes with endRun, which records their range and colour and
 * widens the bounds. Drawing replays the runs in order, so later fills lie on top, and taps search
 * the same triangles.
 */
#include "platform/scene/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantor {
namespace {

constexpr int stepsPerCurve = 8;

// On an edge counts as inside, so that the two halves of a rectangle leave no seam along the diagonal.
bool inTriangle(Point p, Point a, Point b, Point c) {
    // Compared with a cross product, which is twice the area of a triangle, so it is not a
    // distance in pixels.
    constexpr double onEdge = 1e-6;
    const auto side = [&](Point from, Point to) {
        const double cross = (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
        return std::abs(cross) <= onEdge ? 0 : cross < 0 ? -1 : 1;
    };
    const int ab = side(a, b), bc = side(b, c), ca = side(c, a);
    // Either winding will do: inside, the signs agree or are zero, and outside they are mixed.
    return !(std::min({ab, bc, ca}) < 0 && std::max({ab, bc, ca}) > 0);
}

}  // namespace

Path Path::roundRect(const Rect& rect, double corner) {
    // Half of `corner`, held to half the side: 20 on a 100 by 12 box gives rx 10 and ry 6.
    const double rx = std::min(corner, rect.width) / 2, ry = std::min(corner, rect.height) / 2;
    const std::array<Point, 4> centres{{{rect.right() - rx, rect.bottom() - ry},
                                        {rect.x + rx, rect.bottom() - ry},
                                        {rect.x + rx, rect.y + ry},
                                        {rect.right() - rx, rect.y + ry}}};
    // Starts in the middle of the right edge and goes clockwise from the bottom right corner. Four
    // quarters of 9 points follow, and the gaps between them become the straight sides.
    Path path({rect.right(), rect.y + rect.height / 2});
    for (int quarter = 0; const Point& centre : centres) {
        for (int step = 0; step <= stepsPerCurve; ++step) {
            const double angle = (quarter + double(step) / stepsPerCurve) * std::numbers::pi / 2;
            path.lineTo({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
        }
        ++quarter;
    }
    return path;
}

void Path::curveTo(Point control, Point to) {
    // A copy, since lineTo grows points_ and may move its storage.
    const Point from = points_.back();
    for (int step = 1; step <= stepsPerCurve; ++step) {
        const double t = double(step) / stepsPerCurve;
        const auto along = [&](double Point::*axis) {
            // Blends of blends: halfway from 0 to 10 with the control at 10, the inner two give 5
            // and 10, the outer 7.5.
            return std::lerp(std::lerp(from.*axis, control.*axis, t), std::lerp(control.*axis, to.*axis, t),
                             t);
        };
        lineTo({along(&Point::x), along(&Point::y)});
    }
}

void Shape::clear() {
    triangles_.clear();
    runs_.clear();
    bounds_ = {};
}

void Shape::fillRect(const Rect& rect, Color color) {
    if (rect.empty()) return;
    const std::size_t first = triangles_.size();
    addQuad({rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()});
    endRun(first, color);
}

void Shape::fillRoundRect(const Rect& rect, double corner, Color color) {
    if (!rect.empty()) fillPath(Path::roundRect(rect, corner), color);
}

void Shape::fillPath(const Path& path, Color color) {
    const auto& points = path.points();
    const std::size_t first = triangles_.size();
    for (std::size_t i = 2; i < points.size(); ++i) {
        // A fan from the first point: five points give three triangles, fewer than three points
        // give none.
        triangles_.insert(triangles_.end(), {points[0], points[i - 1], points[i]});
    }
    endRun(first, color);
}

void Shape::strokePath(const Path& path, double thickness, Color color) {
    const std::size_t first = triangles_.size();
    // Starting from the last point draws the closing edge too. Edges of no length are skipped, as
    // the division needs a length.
    for (Point from = path.points().back(); const Point& to : path.points()) {
        if (const double length = std::hypot(to.x - from.x, to.y - from.y); length > 0) {
            // Half the thickness to each side: from (0, 0) to (10, 0) at thickness 2 the quad
            // spans y from -1 to 1.
            const double sideX = (from.y - to.y) / length * thickness / 2;
            const double sideY = (to.x - from.x) / length * thickness / 2;
            addQuad({from.x + sideX, from.y + sideY}, {to.x + sideX, to.y + sideY},
                    {to.x - sideX, to.y - sideY}, {from.x - sideX, from.y - sideY});
        }
        from = to;
    }
    endRun(first, color);
}

void Shape::addQuad(Point a, Point b, Point c, Point d) {
    triangles_.insert(triangles_.end(), {a, b, c, a, c, d});
}

void Shape::endRun(std::size_t first, Color color) {
    const auto added = std::span(triangles_).subspan(first);
    if (added.empty()) return;
    const auto [left, right] = std::ranges::minmax(added, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(added, {}, &Point::y);
    bounds_ = bounds_.united({left.x, top.y, right.x - left.x, bottom.y - top.y});
    runs_.push_back({first, added.size(), color});
}

bool Shape::takesTapAt(Point local) const {
    if (!bounds_.contains(local)) return false;
    // Steps of three stay aligned across runs because triangles are added whole.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3)
        if (inTriangle(local, triangles_[i], triangles_[i + 1], triangles_[i + 2])) return true;
    return false;
}

void Shape::draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) {
    for (const auto& [first, count, color] : runs_) {
        renderer.fill(std::span(triangles_).subspan(first, count), {color.rgb, color.alpha * shownAlpha},
                      toScreen);
    }
}

}  // namespace vantor
