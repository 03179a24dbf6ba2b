/*
 * Looks up a region by name and places it at an offset worked out from its size and the two flags.
 */
#include "anim/GameImg.h"

#include "anim/BundleCache.h"

namespace vantor {

void GameImg::init() {
    const TextureAtlas* atlas = BundleCache::sAssets.atlas("all");
    const auto region = atlas ? atlas->region(str) : std::nullopt;
    if (!region) return;

    const Rect size = region->bounds();
    Point corner;
    if (center) corner = {-size.width / 2, -size.height / 2};
    // Replaces only the vertical offset: with both flags set, a 40 x 60 region goes to (-20, -60).
    if (buttom) corner.y = -size.height;
    place<Image>(corner, *region);
}

}  // namespace vantor
