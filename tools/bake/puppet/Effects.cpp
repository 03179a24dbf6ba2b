/*
 * Works out which sprites of a clip's effects show on a given frame, and where. Each effect text
 * is built once into a tree of nodes, in which an effect holds further layers and the leaves hold
 * sprites or the figure. Each call of `at` plays the trees from the top, passing time, transform,
 * alpha and seed down through Context. Nothing is carried from one frame to the next: chance comes
 * from seeds alone, so frames can be asked for in any order.
 */
#include "tools/bake/puppet/Effects.h"

#include <algorithm>

namespace vantor::bake {
namespace {

constexpr int deepestNesting = 8;
// Frames that a copy lives when neither its layer nor its surroundings say.
constexpr double usualLife = 10;

// Chance that is the same on every machine, and cheap to start anew for each particle.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}

    // The SplitMix64 generator: its scrambling makes even neighbouring seeds give unrelated
    // numbers.
    std::uint64_t bits() {
        std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
        z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
        z = (z ^ z >> 27) * 0x94d049bb133111eb;
        return z ^ z >> 31;
    }
    // The upper 53 bits fill a double exactly, giving 0 up to but not including 1.
    double share() { return double(bits() >> 11) * 0x1p-53; }
    double either() { return share() * 2 - 1; }

private:
    std::uint64_t state_;
};

// What chance gave one copy of a layer.
struct Particle {
    double size, lifeShare, direction, distance, twirl, phase;
    Point home;

    // The order of the draws is part of the result: moving or adding one changes the look of
    // existing effects. A `vary` of 0.3 gives sizes from 0.7 to 1.3 and lives from 0.7 to 1 of the
    // layer's own.
    Particle(const Layer& layer, int copy, Dice& dice) {
        size = 1 + layer.vary * dice.either();
        lifeShare = 1 - layer.vary * dice.share();
        // Steps of the golden ratio fill the fan evenly, whatever the order of birth.
        phase = layer.over > 0 ? std::fmod(copy * (std::numbers::phi - 1), 1.0) : (copy + 0.5) / layer.count;
        // Four copies born together have phases 0.125, 0.375, 0.625 and 0.875, so a spread of 40
        // sends them to -30, -10, 10 and 30 degrees about the direction. A `vary` of 1 shifts each
        // by up to one such gap.
        direction =
            layer.direction + layer.spread * (2 * phase - 1 + dice.either() * layer.vary * 2 / layer.count);
        distance = std::lerp(layer.nearest, layer.farthest, dice.share());
        twirl = dice.either();
        // The square root spreads the points evenly over the area; without it they would crowd at
        // the centre.
        const Point scatter = heading(360 * phase) * std::sqrt(dice.share());
        home = layer.step * double(copy) +
               Point(scatter.real() * layer.area.real(), scatter.imag() * layer.area.imag());
    }

    Point around(const Layer& layer, double progress) const {
        if (!layer.orbit) return {};
        const Point radius = layer.orbit->at(progress, layer.ease),
                    way = heading(360 * (phase + layer.turns * progress));
        return {way.real() * radius.real(), way.imag() * radius.imag()};
    }

    Point place(const Layer& layer, double progress) const {
        // Inward flight starts at the full distance and ends at home, outward flight the reverse.
        const Point flight = heading(direction) * distance *
                             (layer.inward ? 1 - eased(Ease::in, progress) : eased(Ease::out, progress));
        // `flat` squashes only the flight, and `fall` grows with the square of progress, as under
        // gravity.
        return home + layer.at.at(progress, layer.ease) + around(layer, progress) +
               Point(flight.real(), flight.imag() * layer.flat + layer.fall * progress * progress);
    }

    Affine transform(const Layer& layer, double progress) const {
        double angle = layer.rot.at(progress, layer.ease).real();
        // The starting angle is drawn from the whole circle, and the layer's twirl then turns it
        // either way.
        if (layer.twirl != 0) angle += twirl * (180 + layer.twirl * progress);
        if (layer.aim) {
            // The heading comes from two nearby points of the path. The limit keeps both within
            // the copy's life, so the aim is held over the last tenth.
            const double moment = std::min(progress, 0.9);
            const Point way = place(layer, moment + 0.01) - place(layer, moment);
            angle += std::abs(way) > 0 ? angleOf(way) : direction;
        }
        const Point scale = layer.scale.at(progress, layer.ease) * size;
        // Read from right to left: scale, turn, tilt, move. Tilt comes after the turn, so a
        // turning sprite looks like a disc lying in perspective.
        return Affine::move(place(layer, progress)) * Affine::scale(1, layer.tilt) * Affine::turn(angle) *
               Affine::scale(scale.real(), scale.imag());
    }
};

}  // namespace

// playCopy fills this by position, so the order of the fields matters.
struct Effects::Context {
    int frame;    // of the clip
    double time;  // since the effect around this layer began
    Affine transform;
    double alpha = 1;
    bool back = false;
    std::optional<double> life;  // of layers that name none
    std::uint64_t seed = 0;
};

void Effects::add(const std::string& layer) {
    nodes_.push_back(build(layer, stage_.form.tint, 0));
}

void Effects::cue(const std::string& effect, int frame, const std::string& tint) {
    const auto layer = fmt::format("{} t={} from=torso scale={}", effect, frame, stage_.form.reach);
    // The last argument makes `build` take the name as an effect, even where the drawing has a
    // shape of that name.
    nodes_.push_back(build(layer, tint.empty() ? stage_.form.tint : tint, 0, true));
}

// What the move file and its own drawing define comes before what the library does.
bool Effects::namesEffect(const std::string& name) const {
    const auto shape = stage_.drawing.find(name);
    // Comparing the documents tells a shape of the drawing itself from one found elsewhere.
    const bool ownShape =
        shape && !stage_.form.drawing.empty() && shape.root() == stage_.drawing.root().root();
    return stage_.form.ownEffects.contains(name) || (stage_.form.effects.contains(name) && !ownShape);
}

Placed Effects::sprite(const std::string& name, const std::string& tint) const {
    // "$" and a name mean a part of the puppet, shown in its first look; other names are shapes.
    if (!name.starts_with('$')) {
        const auto shape = stage_.drawing.find(name);
        if (!shape) reject("there is no sprite or effect \"{}\"", name);
        return {stage_.sprites.add(stage_.drawing, shape, tint, false)};
    }
    const int index = stage_.puppet ? stage_.puppet->find(name.substr(1)) : noPart;
    if (index == noPart || stage_.puppet->parts()[index].looks.empty())
        reject("the puppet has no drawn part \"{}\"", name);
    const PuppetPart& part = stage_.puppet->parts()[index];
    return {part.looks.begin()->second,
            Affine::scale(stage_.form.size / 2) * Affine::move(part.copyShift - part.pivot)};
}

Effects::Node Effects::build(const std::string& text, std::string tint, int depth, bool isEffect) const {
    return within("\"" + text + "\"", [&] {
        if (depth > deepestNesting) reject("an effect contains itself");
        Node node{parseLayer(text, stage_.clip.keys)};
        const std::string& name = node.layer.names.front();
        if (!node.layer.tint.empty()) tint = node.layer.tint;
        // The result is dropped: the call is there to reject an unknown part now, not in the
        // middle of playing.
        for (const auto& bone : {node.layer.on, node.layer.from})
            if (!bone.empty()) anchor(bone, 0);
        // Layers that differ only in name get different chance.
        for (const char letter : name) node.layer.seed = node.layer.seed * 31 + letter;

        node.isFigure = name == "figure";
        if (node.isFigure && stage_.figures.empty()) reject("only a clip has a figure");
        // An effect becomes child nodes; otherwise each name is one page of a flip-book. No node
        // has both children and sprites, which playCopy relies on.
        if (isEffect || namesEffect(name))
            for (const auto& child : stage_.form.effects.at(name))
                node.children.push_back(build(child, tint, depth + 1));
        else if (!node.isFigure)
            for (const auto& page : node.layer.names) node.sprites.push_back(sprite(page, tint));
        return node;
    });
}

const Figure& Effects::figureAt(double frame) const {
    // Births can lie before the clip. With 40 frames, -3 becomes 37 in a loop and 0 otherwise.
    const int whole = int(std::floor(frame)), count = stage_.frames;
    return stage_
        .figures[stage_.clip.loop ? (whole % count + count) % count : std::clamp(whole, 0, count - 1)];
}

Affine Effects::anchor(const std::string& name, double frame) const {
    if (stage_.figures.empty()) return {};
    const Figure& figure = figureAt(frame);
    if (name == "feet") return Affine::move(figure.place);
    // Follows the figure sideways but stays at height 0 when it jumps.
    if (name == "ground") return Affine::move(figure.place.real());
    const int part = stage_.puppet->nearest(name);
    if (part == noPart) reject("the puppet has no part \"{}\"", name);
    return figure.bones[part];
}

void Effects::play(const Node& node, const Context& context, EffectFrame& out) const {
    for (const double start : node.layer.starts)
        for (int copy = 0; copy < node.layer.count; ++copy) playCopy(node, copy, start, context, out);
}

void Effects::playCopy(const Node& node, int copy, double start, const Context& context,
                       EffectFrame& out) const {
    const Layer& layer = node.layer;
    // The frame is left out of the seed, so a copy draws the same numbers on every frame of its
    // life.
    Dice dice(Dice(context.seed + layer.seed).bits() + copy * 7919 + std::lround(start) * 104729);
    const Particle particle(layer, copy, dice);
    // A single layer started once lasts until its surroundings end: started at 10 within 40
    // frames, it gets 30. Bursts and repeated layers get the usual life.
    const bool lasts = context.life && layer.count == 1 && layer.starts.size() == 1;
    const double life =
        layer.life.value_or(lasts ? std::max(*context.life - start, 1.0) : usualLife) * particle.lifeShare;
    // Births are spread over `over` frames: three copies over 6 are born 0, 2 and 4 frames after
    // the start.
    const double age = context.time - start - std::floor(layer.over * copy / layer.count);
    // The layers of an effect keep their own times, which may begin before it does.
    if ((age < 0 || age >= life) && (node.children.empty() || layer.life)) return;
    const double progress = std::clamp(age / life, 0.0, 1.0), birth = context.frame - age;

    Affine transform = context.transform;
    // `from` takes only the bone's position at birth, so the copy stays behind as the figure moves
    // on. `on` takes the bone's whole transform on the current frame and so follows it.
    if (!layer.from.empty()) transform.origin = anchor(layer.from, birth).origin;
    if (!layer.on.empty()) transform = anchor(layer.on, context.frame) * transform.linear();
    if (layer.fit)
        transform = transform * Affine::scale(stage_.figureScale.real(), stage_.figureScale.imag());
    transform = transform * particle.transform(layer, progress);
    const double alpha = context.alpha * std::clamp(layer.alpha.at(progress, Ease::linear).real(), 0.0, 1.0);
    // Children of a layer behind the figure stay behind it, and an orbit passes behind on the half
    // with negative y.
    const bool back = context.back || layer.back || particle.around(layer, progress).imag() < 0;

    Scene& scene = back ? out.behind : out.inFront;
    // The figure as it was when this copy was born, which makes a trail of standing afterimages.
    if (node.isFigure) append(scene, figureAt(birth).scene, transform, alpha);
    // A node with sprites has no children, so an outlived copy has already returned and progress
    // is below 1. With three pages, progress 0.5 shows the second.
    if (!node.sprites.empty())
        append(scene, {node.sprites[int(progress * node.sprites.size())]}, transform, alpha);
    // A child's time starts at this copy's birth, and the fresh seed makes each copy's children
    // differ.
    for (const Node& child : node.children)
        play(child, {context.frame, age, transform, alpha, back, layer.life, dice.bits()}, out);
}

EffectFrame Effects::at(int frame) const {
    EffectFrame out;
    // In a loop, what runs over either end shows at the other.
    const auto laps = stage_.clip.loop ? std::vector{2, 1, 0, -1} : std::vector{0};
    // In a loop of 40, a copy born on 35 with a life of 10 shows on frame 3 through lap 1, at age
    // 8. Later laps come first in the list, so older copies are drawn beneath younger ones. The
    // index as seed keeps two equal layers from looking the same.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        for (const int lap : laps)
            play(nodes_[i],
                 {.frame = frame,
                  .time = double(frame + lap * stage_.frames),
                  .life = stage_.frames,
                  .seed = i},
                 out);
    return out;
}

}  // namespace vantor::bake
