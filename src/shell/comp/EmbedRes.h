// The pictures that screens are built on.
#pragma once

#include <string>

namespace vantor {

// Their paths, for `MyImage`.
struct EmbedRes {
    static constexpr const char* backImg = "image/embed/back.jpg";         // behind every menu
    static constexpr const char* backImg2 = "image/embed/skill_back.png";  // the hero detail panel
    static constexpr const char* backImg3 = "image/embed/zdb.png";         // the result panel

    // A hero's portrait.
    static std::string roleImg(int id) { return "image/embed/" + std::to_string(id) + ".png"; }
};

}  // namespace vantor
