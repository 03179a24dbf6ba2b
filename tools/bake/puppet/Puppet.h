// The parts of a cut-out figure, as its drawing declares them.
#pragma once

#include <optional>

#include "tools/bake/puppet/Sprites.h"

namespace vantor::bake {

inline constexpr int noPart = -1;

// Lengths are those of the drawing: twice screen size, with the feet at 0 0.
struct PuppetPart {
    std::string name;
    int parent = noPart;
    Point pivot;
    Point copyShift;                   // from the part that this one is `like`
    std::map<std::string, int> looks;  // sprites by variant; "" is the usual one
    Extent box;                        // of the usual look
    double sway = 0;                   // how freely it trails behind its parent
    double follow = 1;                 // its share of a pose's turn away from the stance
    std::optional<Point> grip;         // where the far hand holds it
};

// A tree of parts with one root. Any part of the standard skeleton may be left out.
class Puppet {
public:
    Puppet(const Svg& svg, Sprites& sprites, const std::string& tint);

    // In drawing order.
    const std::vector<PuppetPart>& parts() const { return parts_; }
    // Parents before their children; the first is the root.
    const std::vector<int>& fromRoot() const { return fromRoot_; }

    int find(const std::string& name) const;
    // The part itself or, for a standard part that was left out, what it would have hung from.
    int nearest(const std::string& name) const;
    static bool isStandard(const std::string& name);

private:
    void copyLooks(const Svg& svg, pugi::xml_node node, PuppetPart& part) const;
    void link(const Svg& svg, const std::vector<pugi::xml_node>& nodes);

    std::vector<PuppetPart> parts_;
    std::vector<int> fromRoot_;
};

}  // namespace vantor::bake
