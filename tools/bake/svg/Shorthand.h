// Spells out the shorthand attributes of docs/art.md as plain SVG.
#pragma once

#include "tools/bake/svg/Svg.h"

namespace vantor::bake {

// Markup to go inside an <svg> element, with every definition that it refers to.
struct Expansion {
    std::string content;
    std::string measurable;  // the same without the layers that the renderer measures wrongly
    double blurReach = 0;    // how far blurs and filters may spread beyond the shapes
};

Expansion expand(const Svg& svg, pugi::xml_node node, const std::string& tint);

}  // namespace vantor::bake
