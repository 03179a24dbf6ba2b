// Colour matrices.
#pragma once

#include "platform/render/Renderer.h"

namespace vantor {

// Filters for `Node::setFilter`.
struct ColorFilter {
    // The look of a locked hero or skill.
    static Filter setGrayscale() {
        constexpr float red = 0.3086F, green = 0.6094F, blue = 0.082F;
        return {.colorMatrix = ColorMatrix{red, green, blue, 0, 0,  //
                                           red, green, blue, 0, 0,  //
                                           red, green, blue, 0, 0,  //
                                           0,   0,     0,    1, 0}};
    }
};

}  // namespace vantor
