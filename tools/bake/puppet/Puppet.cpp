/*
 * Reads a puppet from the top-level groups of a drawing and ties its parts into a tree. The
 * constructor's steps rely on their order: it gathers the parts and their looks, link finds the
 * parents and the order from the root, pivots are settled along that order, and copyLooks comes
 * last because it needs the pivots of both parts. Throughout, nodes[i] is the group that declared
 * parts_[i].
 */
#include "tools/bake/puppet/Puppet.h"

#include <algorithm>

namespace vantor::bake {
namespace {

// Each part of the standard skeleton, and its parent.
const std::map<std::string, std::string> skeleton{{"hips", ""},
                                                  {"torso", "hips"},
                                                  {"head", "torso"},
                                                  {"face", "head"},
                                                  {"hair-back", "head"},
                                                  {"hair-front", "head"},
                                                  {"arm-near", "torso"},
                                                  {"forearm-near", "arm-near"},
                                                  {"hand-near", "forearm-near"},
                                                  {"arm-far", "torso"},
                                                  {"forearm-far", "arm-far"},
                                                  {"hand-far", "forearm-far"},
                                                  {"thigh-near", "hips"},
                                                  {"shin-near", "thigh-near"},
                                                  {"foot-near", "shin-near"},
                                                  {"thigh-far", "hips"},
                                                  {"shin-far", "thigh-far"},
                                                  {"foot-far", "shin-far"},
                                                  {"weapon", "hand-near"},
                                                  {"tip", "weapon"}};

std::optional<Point> pointIn(const Svg& svg, pugi::xml_node node, const char* name) {
    if (!node.attribute(name)) return std::nullopt;
    const auto numbers = numbersOf(node.attribute(name).value());
    if (numbers.size() != 2) svg.fail(node, std::string(name) + " needs \"x y\"");
    return Point(numbers[0], numbers[1]);
}

}  // namespace

Puppet::Puppet(const Svg& svg, Sprites& sprites, const std::string& tint) {
    std::vector<pugi::xml_node> nodes;  // the first group of each part
    for (const auto node : svg.root().children("g")) {
        const std::string id = node.attribute("id").value();
        if (id.empty()) svg.fail(node, "a part needs an id");
        // The id arm-near.fist is the part arm-near with the look fist. Without a dot, `dot` is
        // the id's length and the look's name comes out empty, which is the usual look.
        const auto dot = std::min(id.find('.'), id.size());
        // Only a part's first group is asked for its attributes; later groups with the same name
        // just add looks.
        if (find(id.substr(0, dot)) == noPart) {
            nodes.push_back(node);
            parts_.push_back({.name = id.substr(0, dot),
                              .sway = node.attribute("sway").as_double(0),
                              .follow = node.attribute("follow").as_double(1),
                              .grip = pointIn(svg, node, "grip")});
        }
        if (!node.first_child()) continue;
        PuppetPart& part = parts_[find(id.substr(0, dot))];
        const int sprite = sprites.add(svg, node, tint, true);
        part.looks[id.substr(std::min(dot + 1, id.size()))] = sprite;
        // A variant's box stands in until the usual look is met, whichever comes first in the
        // drawing.
        if (dot == id.size() || part.box.empty()) part.box = sprites[sprite].box;
    }
    if (find("hips") == noPart) svg.fail(svg.root(), "a puppet needs the part \"hips\"");
    link(svg, nodes);
    for (const int i : fromRoot_) {
        const bool isRoot = parts_[i].parent == noPart;
        const auto pivot = pointIn(svg, nodes[i], "pivot");
        // Heights are negative because y grows downwards. The rig derives the figure's build from
        // this pivot, and it has to come out positive.
        if (isRoot && (!pivot || pivot->imag() >= 0)) svg.fail(nodes[i], "needs a pivot above the ground");
        // The parent has been through this loop already, so its pivot is settled even if it was
        // inherited too.
        parts_[i].pivot = pivot ? *pivot : parts_[parts_[i].parent].pivot;
    }
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (nodes[i].attribute("like")) copyLooks(svg, nodes[i], parts_[i]);
}

void Puppet::copyLooks(const Svg& svg, pugi::xml_node node, PuppetPart& part) const {
    const int model = find(node.attribute("like").value());
    if (model == noPart || parts_[model].looks.empty()) svg.fail(node, "like names no part with a drawing");
    const Point shift = part.pivot - parts_[model].pivot;
    part.looks = parts_[model].looks;
    // Shifts add up along a chain of copies, so the looks move from where they were first drawn. A
    // copy that is itself copied has to come earlier in the drawing, unless it has a drawing of
    // its own, because its looks are filled in only when its turn comes.
    part.copyShift = parts_[model].copyShift + shift;
    part.box.include(parts_[model].box, Affine::move(shift));
}

void Puppet::link(const Svg& svg, const std::vector<pugi::xml_node>& nodes) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        PuppetPart& part = parts_[i];
        if (part.name == "hips") continue;
        const auto named = nodes[i].attribute("parent");
        if (!named && !isStandard(part.name)) svg.fail(nodes[i], "this part needs a parent");
        // Through nearest, a hand-near without a forearm-near hangs from arm-near, and a standard
        // parent named in the drawing may be missing too.
        part.parent = nearest(named ? named.value() : skeleton.at(part.name));
        if (part.parent == noPart) svg.fail(nodes[i], "its parent is no part");
    }
    fromRoot_ = {find("hips")};
    // The list grows while it is walked, so it is read by index. A part has at most one parent and
    // is added at most once, which ends the loop.
    for (std::size_t next = 0; next < fromRoot_.size(); ++next)
        for (int i = 0; i < std::ssize(parts_); ++i)
            if (parts_[i].parent == fromRoot_[next]) fromRoot_.push_back(i);
    for (int i = 0; i < std::ssize(parts_); ++i)
        if (std::ranges::find(fromRoot_, i) == fromRoot_.end()) svg.fail(nodes[i], "its parents form a ring");
}

int Puppet::find(const std::string& name) const {
    const auto part = std::ranges::find(parts_, name, &PuppetPart::name);
    return part == parts_.end() ? noPart : int(part - parts_.begin());
}

// Climbs the skeleton until a part exists. The constructor insists on hips before it links, so the
// climb ends there at the latest.
int Puppet::nearest(const std::string& name) const {
    const int part = find(name);
    return part == noPart && isStandard(name) ? nearest(skeleton.at(name)) : part;
}

bool Puppet::isStandard(const std::string& name) {
    return skeleton.contains(name);
}

}  // namespace vantor::bake
