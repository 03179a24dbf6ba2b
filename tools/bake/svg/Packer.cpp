/*
 * Arranges pictures on atlas pages by trying several page widths, then copies them into the best
 * layout found. Each trial takes the tallest pictures first and puts each on the first page with
 * room, as high as the skyline allows. A skyline records how far down each column is filled, in
 * cells of 4 pixels, while placements are in pixels. The size check in pack has to precede the
 * trials, because layOut relies on it.
 */
#include "tools/bake/svg/Packer.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace vantor::bake {
namespace {

constexpr int step = 4;  // pictures start on this grid, and page sides are multiples of it

int cells(int pixels) {
    return (pixels + step - 1) / step;
}

struct Layout {
    std::vector<Placement> places;
    std::vector<int> heights;  // of each page
    int width = 0;

    long area() const { return long{width} * std::accumulate(heights.begin(), heights.end(), 0); }
};

// The leftmost column at which a picture `span` cells wide lies highest, and the row there.
std::pair<int, int> bestSpot(const std::vector<int>& skyline, int span) {
    std::pair best{0, *std::max_element(skyline.begin(), skyline.begin() + span)};
    for (int x = 1; x + span <= std::ssize(skyline); ++x) {
        // Next to a column of equal height, the picture would lie no higher than one cell further
        // left.
        if (skyline[x] == skyline[x - 1]) continue;
        const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + span);
        if (y < best.second) best = {x, y};
    }
    return best;
}

Layout layOut(const std::vector<Image>& pictures, const std::vector<int>& order, int width,
              const PackOptions& options) {
    Layout layout{.places = std::vector<Placement>(pictures.size()), .width = width};
    const int margin = options.padding;
    std::vector<std::vector<int>> skylines;
    for (const int i : order) {
        const int span = cells(pictures[i].width + margin), rise = cells(pictures[i].height + margin);
        // This ends because pack has checked that each picture fits an empty page; one that did
        // not would open pages for ever.
        for (int page = 0;; ++page) {
            if (page == std::ssize(skylines)) {
                skylines.emplace_back((width - margin) / step);
                layout.heights.push_back(0);
            }
            const auto [x, y] = bestSpot(skylines[page], span);
            const int bottom = (y + rise + cells(margin)) * step;
            if (bottom > options.maxSide) continue;
            std::fill_n(skylines[page].begin() + x, span, y + rise);
            // With a padding of 2, a picture 30 wide takes 8 cells. From x = 0 it covers pixels 2
            // to 31, and its neighbour starts at 34.
            layout.places[i] = {page, x * step + margin, y * step + margin};
            layout.heights[page] = std::max(layout.heights[page], bottom);
            break;
        }
    }
    return layout;
}

}  // namespace

Packing pack(const std::vector<Image>& pictures, const PackOptions& options) {
    const auto room = [&](int side) {
        return (cells(side + options.padding) + cells(options.padding)) * step;
    };
    int narrowest = step;
    for (const Image& picture : pictures) {
        if (room(std::max(picture.width, picture.height)) > options.maxSide)
            throw std::runtime_error(fmt::format("a picture of {} x {} does not fit an atlas page of {}",
                                                 picture.width, picture.height, options.maxSide));
        narrowest = std::max(narrowest, room(picture.width));
    }
    std::vector<int> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps pictures of equal height in their given order, so the same input gives
    // the same layout.
    std::ranges::stable_sort(order, std::greater{}, [&](int i) { return pictures[i].height; });

    Layout best = layOut(pictures, order, options.maxSide, options);
    for (int width = narrowest; width < options.maxSide; width += 16 * step) {
        Layout layout = layOut(pictures, order, width, options);
        // Fewer pages win first, then less area. A tie keeps the earlier trial, and the full width
        // was the first.
        if (std::pair(layout.heights.size(), layout.area()) < std::pair(best.heights.size(), best.area()))
            best = std::move(layout);
    }

    Packing packing{.places = best.places};
    // Pages start out clear, which leaves the padding transparent. Without pictures there are no
    // pages.
    for (const int height : best.heights) packing.pages.push_back(Image::blank(best.width, height));
    for (const int i : order)
        packing.pages[best.places[i].page].paste(pictures[i], best.places[i].x, best.places[i].y);
    return packing;
}

}  // namespace vantor::bake
