// The file format of compressed textures.
#pragma once

#include <string_view>

#include "platform/scene/Geometry.h"

namespace vantor {

// A view into a ".pkm" file that holds ETC2 blocks.
struct Pkm {
    Size size;              // of the picture; the blocks cover it in whole fours
    bool hasAlpha = false;  // RGBA8 with EAC alpha, else RGB8
    std::string_view blocks;

    // Throws std::runtime_error for another format or a file that is cut short.
    static Pkm parse(std::string_view bytes);
};

}  // namespace vantor
