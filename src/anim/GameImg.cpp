#include "anim/GameImg.h"

#include "anim/BundleCache.h"

namespace vantor {

void GameImg::init() {
    const TextureAtlas* atlas = BundleCache::sAssets.atlas("all");
    const auto region = atlas ? atlas->region(str) : std::nullopt;
    if (!region) return;

    Point corner;
    if (center) corner = {-region->frame.width / 2, -region->frame.height / 2};
    if (buttom) corner.y = -region->frame.height;
    place<Image>(corner, *region);
}

}  // namespace vantor
