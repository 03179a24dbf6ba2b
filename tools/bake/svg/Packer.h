// Packs pictures into the pages of an atlas.
#pragma once

#include "tools/bake/svg/Image.h"

namespace vantor::bake {

struct Placement {
    int page = 0, x = 0, y = 0;  // of the picture's top left
};

struct Packing {
    std::vector<Image> pages;
    std::vector<Placement> places;  // in the order of the pictures
};

struct PackOptions {
    int maxSide = 2048;
    int padding = 2;  // clear pixels between pictures, and around the page
};

// Pages are no larger than they need be. Throws if a picture is larger than a page.
Packing pack(const std::vector<Image>& pictures, const PackOptions& options = {});

}  // namespace vantor::bake
