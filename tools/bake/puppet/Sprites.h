// The pictures that frames are made of, and frames as lists of them.
#pragma once

#include <tuple>

#include "tools/bake/puppet/Geometry.h"
#include "tools/bake/svg/Svg.h"

namespace vantor::bake {

// One sprite in one frame. The transform takes its drawing to the screen.
struct Placed {
    int sprite = 0;
    Affine transform;
    double alpha = 1;
};

// Back to front.
using Scene = std::vector<Placed>;

// Numbers the elements of drawings, one for each tint in use, and keeps their pictures.
// The drawings must outlive it.
class Sprites {
public:
    struct Sprite {
        const Svg* svg;
        pugi::xml_node node;
        std::string tint;
        bool ofPuppet;
        Extent box;  // in its drawing; empty if it draws nothing
    };

    int add(const Svg& svg, pugi::xml_node node, const std::string& tint, bool ofPuppet);
    const Sprite& operator[](int sprite) const { return sprites_[sprite]; }

    // `density` is pixels to one unit of the drawing.
    const Image& picture(int sprite, double density);
    // The scene times `scale`, trimmed.
    Image paint(const Scene& scene, double scale);

private:
    std::vector<Sprite> sprites_;
    std::map<std::pair<pugi::xml_node, std::string>, int> numbers_;
    std::map<std::pair<int, double>, Image> pictures_;
};

// Adds `scene` to `into`, moved and faded as a whole.
void append(Scene& into, const Scene& scene, const Affine& transform, double alpha = 1);

}  // namespace vantor::bake
