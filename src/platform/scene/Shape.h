// Vector fills.
#pragma once

#include <vector>

#include "platform/scene/Node.h"

namespace vantor {

// A closed outline, kept as a polygon.
class Path {
public:
    explicit Path(Point start) : points_{start} {}
    // `corner` is the width and height of the ellipse that rounds each corner.
    static Path roundRect(const Rect& rect, double corner);

    void lineTo(Point to) { points_.push_back(to); }
    // A quadratic curve.
    void curveTo(Point control, Point to);
    const std::vector<Point>& points() const { return points_; }

private:
    std::vector<Point> points_;
};

// Fills that add up until `clear`. They take taps where they fill, following curves and rounded
// corners, and serve as a mask, whatever their alpha.
class Shape : public Node {
public:
    void clear();
    void fillRect(const Rect& rect, Color color = {});
    void fillRoundRect(const Rect& rect, double corner, Color color = {});
    // The whole outline must be in sight of its first point, as of a convex shape or a sector.
    void fillPath(const Path& path, Color color = {});
    void strokePath(const Path& path, double thickness, Color color);

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) override;
    Rect contentBounds() const override { return bounds_; }
    bool takesTapAt(Point local) const override;

private:
    struct Run {
        std::size_t first, count;
        Color color;
    };

    void addQuad(Point a, Point b, Point c, Point d);
    void endRun(std::size_t first, Color color);

    std::vector<Point> triangles_;
    std::vector<Run> runs_;
    Rect bounds_;
};

}  // namespace vantor
