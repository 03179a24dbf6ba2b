// Pictures of the battle's atlas.
#pragma once

#include "anim/GameImg.h"

namespace vantor {

// Adds a region with its top left corner at `at`.
inline Node& placeRegion(Node& parent, Point at, std::string region) {
    const auto picture = std::make_shared<GameImg>(std::move(region));
    picture->center = false;
    picture->moveTo(at);
    parent.addChild(picture);
    return *picture;
}

}  // namespace vantor
