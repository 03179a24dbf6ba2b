// One-channel pictures, from which text and its glow are put together.
#pragma once

#include <vector>

namespace vantor {

// How much of each pixel is inked, from 0 to 1. It lies somewhere on an endless blank sheet.
struct Coverage {
    Coverage() = default;
    Coverage(int atLeft, int atTop, int columns, int rows);

    // In the coordinates of the sheet.
    float at(int x, int y) const {
        x -= left, y -= top;
        return x >= 0 && x < width && y >= 0 && y < height ? ink[y * width + x] : 0;
    }
    // Adds `other`, moved by (dx, dy) and weighted. What falls outside is lost.
    void add(const Coverage& other, int dx, int dy, float weight);
    // Averaged over a box of that size around each pixel; it grows to hold the result.
    Coverage blurred(double boxWidth, double boxHeight) const;

    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> ink;  // rows from the top
};

}  // namespace vantor
