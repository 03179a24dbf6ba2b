/*
 * Adds one-channel pictures to each other on a common sheet, and blurs them as weighted sums of
 * shifted copies. `blurred` goes along the rows and then the columns, which gives the average over
 * the whole box for far fewer additions.
 */
#include "platform/text/Coverage.h"

#include <algorithm>
#include <cmath>

namespace vantor {
namespace {

// Blurs along one axis, given as (1, 0) or (0, 1).
Coverage blurredAlong(const Coverage& source, double box, int dx, int dy) {
    // Zero included, which the division below couldn't take.
    if (box <= 1) return source;
    const int reach = static_cast<int>(std::ceil((box - 1) / 2));
    Coverage result(source.left - reach * dx, source.top - reach * dy, source.width + 2 * reach * dx,
                    source.height + 2 * reach * dy);
    for (int step = -reach; step <= reach; ++step) {
        // For a box of 4, `reach` is 2 and the weights before division are 0.5, 1, 1, 1, 0.5. They
        // add up to 4, so the ink keeps its sum.
        const double inBox = std::min(1.0, (box + 1) / 2 - std::abs(step));
        result.add(source, step * dx, step * dy, static_cast<float>(inBox / box));
    }
    return result;
}

}  // namespace

Coverage::Coverage(int atLeft, int atTop, int columns, int rows)
    : left(atLeft), top(atTop), width(std::max(columns, 0)), height(std::max(rows, 0)), ink(width * height) {}

void Coverage::add(const Coverage& other, int dx, int dy, float weight) {
    // From here on the offset is between the two arrays, not on the sheet.
    dx += other.left - left;
    dy += other.top - top;
    for (int y = std::max(0, dy); y < std::min(height, other.height + dy); ++y) {
        for (int x = std::max(0, dx); x < std::min(width, other.width + dx); ++x) {
            float& pixel = ink[y * width + x];
            pixel = std::min(1.0f, pixel + weight * other.ink[(y - dy) * other.width + x - dx]);
        }
    }
}

Coverage Coverage::blurred(double boxWidth, double boxHeight) const {
    return blurredAlong(blurredAlong(*this, boxWidth, 1, 0), boxHeight, 0, 1);
}

}  // namespace vantor
