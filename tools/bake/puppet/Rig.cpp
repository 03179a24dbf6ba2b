/*
 * Works out where each part of a puppet is on screen in every frame of a clip. animate builds a
 * fresh Skeleton per pose, which plants the feet and brings the far hand to a held part; the
 * Trailers then turn the loose parts, and figureOf maps the result to the screen. A Trailer keeps
 * its weight and speed from frame to frame, so frames have to be run in order. Inside Skeleton
 * lengths are the drawing's and travel is left out; wholeBody adds travel, spin and size at the
 * end.
 */
#include "tools/bake/puppet/Rig.h"

#include <algorithm>

namespace vantor::bake {
namespace {

constexpr double drawingScale = 2;
// The build that the library's poses are written for.
constexpr double standardHipHeight = 100, standardFootOffset = 12;

// One pose being worked out, in the units of the drawing.
class Skeleton {
public:
    Skeleton(const Puppet& puppet, const Pose& pose)
        : puppet_(puppet),
          parts_(puppet.parts()),
          pose_(pose),
          world_(parts_.size()),
          angles_(parts_.size()) {
        const int hips = puppet.fromRoot().front();
        // Hips 120 above the ground give a build of 1.2, so a body shift of 10 becomes 12.
        build_ = -parts_[hips].pivot.imag() / standardHipHeight;
        pose_.joints[hips].shift += Point(pose[Pose::bodyX], pose[Pose::bodyY]) * build_;
        update();
        // For a figure that lies down: if its lowest point is 30 above the ground, the hips come
        // down by 30. This needs the first update, and the feet and hands need the second, since
        // they are reached from the new position.
        pose_.joints[hips].shift -= Point(0, lowestPoint() * pose[Pose::lie]);
        update();
        plant("near", -1, Pose::nearFootX);
        plant("far", 1, Pose::farFootX);
        holdWithBothHands();
    }

    const Pose& pose() const { return pose_; }
    const Affine& world(int part) const { return world_[part]; }
    Point pivot(int part) const { return world_[part](parts_[part].pivot); }
    double angle(int part) const { return angles_[part]; }

    void turnTo(int part, double angle) {
        pose_.joints[part].angle += angle - angles_[part];
        update();
    }

private:
    void update() {
        for (const int i : puppet_.fromRoot()) {
            const PuppetPart& part = parts_[i];
            const Joint& joint = pose_.joints[i];
            const bool isRoot = part.parent == noPart;
            angles_[i] = joint.angle + (isRoot ? 0 : angles_[part.parent]);
            // Read from right to left: the pivot goes to the origin, the part is scaled and turned
            // there, then put back with its shift. The parent's transform comes after, so a shift
            // is along the parent's axes, not the screen's.
            world_[i] = (isRoot ? Affine{} : world_[part.parent]) * Affine::move(part.pivot + joint.shift) *
                        Affine::turn(joint.angle) * Affine::scale(joint.scale) * Affine::move(-part.pivot);
        }
    }

    // Of the trunk, taking each piece as the oval that fills its box.
    double lowestPoint() const {
        double lowest = pivot(puppet_.fromRoot().front()).imag();
        for (const char* name : {"hips", "torso", "head"}) {
            const int i = puppet_.find(name);
            if (i == noPart || parts_[i].box.empty()) continue;
            const Extent& box = parts_[i].box;
            // The oval's half height on screen: a box 40 by 60 gives 30 upright and 20 on its
            // side.
            const double radius =
                std::hypot(world_[i].x.imag() * box.width(), world_[i].y.imag() * box.height()) / 2;
            lowest = std::max(lowest, world_[i](box.centre()).imag() + radius);
        }
        return lowest;
    }

    // Turns two bones so that `end`, a point of the second, comes to `target`. `bend` is 1 or -1.
    void reach(int upper, int lower, Point end, Point target, double bend, double amount) {
        const Point first = parts_[lower].pivot - parts_[upper].pivot, second = end - parts_[lower].pivot;
        const Point way = target - pivot(upper);
        const double a = std::abs(first), b = std::abs(second), c = std::abs(way);
        // The law of cosines gives the angle between the upper bone and the way to the target:
        // bones of 50 and a distance of 80 give about 37 degrees. At 120 the cosine would be 1.2,
        // so it is clamped and the limb points straight at the target.
        const double spread =
            std::acos(std::clamp((a * a + c * c - b * b) / std::max(2 * a * c, 1e-6), -1.0, 1.0));
        const Point joint = pivot(upper) + heading(angleOf(way) + bend * spread / degree) * a;
        const auto toward = [&](int part, double goal) {
            return angles_[part] + shortest(goal - angles_[part]) * amount;
        };
        // Worked out before the upper bone turns, because that turn carries the lower one along
        // and changes the angle that `amount` is measured from.
        const double lowerAngle = toward(lower, angleOf(target - joint) - angleOf(second));
        turnTo(upper, toward(upper, angleOf(joint - pivot(upper)) - angleOf(first)));
        turnTo(lower, lowerAngle);
    }

    // Without a knee, a leg points at the spot and slides under the body to meet it; a lone foot goes there.
    // On a figure that lies down, both stay as they were drawn.
    void plantStub(int limb, bool isLeg, Point ankle, Point target) {
        const double amount = 1 - pose_[Pose::lie];
        const double aim = angleOf(target - pivot(limb)) - angleOf(ankle - parts_[limb].pivot);
        if (isLeg) turnTo(limb, angles_[limb] + shortest(aim - angles_[limb]) * amount);
        // Measured after the turn, so only the remaining distance is left. A leg slides only when
        // the spot is above its ankle, by at most 0.35 of its length: 28 for a leg of 80.
        Point gap = target - world_[limb](ankle);
        if (isLeg)
            gap *= gap.imag() < 0 ? std::min(1.0, std::abs(ankle - parts_[limb].pivot) * 0.35 / std::abs(gap))
                                  : 0;
        // The gap is on screen while a shift is along the parent's axes, so it is turned back by
        // the parent's angle.
        pose_.joints[limb].shift += gap * heading(-angles_[parts_[limb].parent]) * amount;
        update();
    }

    void plant(const std::string& side, double sign, Pose::Channel first) {
        const int thigh = puppet_.find("thigh-" + side), shin = puppet_.find("shin-" + side),
                  foot = puppet_.find("foot-" + side);
        if (thigh == noPart && foot == noPart) return;
        const Point ankle = foot != noPart ? parts_[foot].pivot : Point(parts_[thigh].pivot.real(), 0);
        // A near foot's x of -12 and a far foot's of 12 mean their places in the drawing: a near
        // foot at 8 goes 20 further, times the build. Lift is positive upwards, hence the minus.
        const Point target =
            ankle +
            Point(pose_.channels[first] - sign * standardFootOffset, -pose_.channels[first + 1]) * build_;
        if (thigh != noPart && shin != noPart) {
            reach(thigh, shin, ankle, target, -1, 1);
        } else {
            plantStub(thigh != noPart ? thigh : foot, thigh != noPart, ankle, target);
        }
        // Comes last, since bending the leg has turned the foot with it.
        if (foot != noPart) turnTo(foot, pose_.channels[first + 2]);
    }

    void holdWithBothHands() {
        const int arm = puppet_.find("arm-far"), forearm = puppet_.find("forearm-far"),
                  hand = puppet_.find("hand-far");
        const auto held =
            std::ranges::find_if(parts_, [](const PuppetPart& part) { return part.grip.has_value(); });
        if (held == parts_.end() || arm == noPart || forearm == noPart || hand == noPart) return;
        // A grip of 0 leaves the far arm as posed; 1 brings its hand as near to the held point as
        // the arm reaches.
        reach(arm, forearm, parts_[hand].pivot, world_[held - parts_.begin()](*held->grip), 1,
              pose_[Pose::grip]);
    }

    const Puppet& puppet_;
    const std::vector<PuppetPart>& parts_;
    Pose pose_;
    std::vector<Affine> world_;
    std::vector<double> angles_;  // on screen
    double build_ = 1;
};

// A weight on a spring at the end of a loose part. The part points at it.
class Trailer {
public:
    Trailer(const Puppet& puppet, int part) : index_(part), part_(puppet.parts()[part]) {
        for (int i = part_.parent; i != noPart && puppet.parts()[i].sway > 0; i = puppet.parts()[i].parent)
            ++link_;
    }

    // `gust` runs once from 0 to 360 for each flutter.
    void step(Skeleton& skeleton, double gust, double size) {
        constexpr double stiffness = 0.3, damping = 0.58, widestSwing = 42;
        const Pose& pose = skeleton.pose();
        const Point arm = (part_.box.centre() - part_.pivot) * 1.6;
        const double length = std::max(std::abs(arm), 1.0);
        // Travel is on screen and is converted to the drawing's units, so that a moving figure
        // drags its loose parts.
        const Point pivot =
            skeleton.pivot(index_) + Point(pose[Pose::moveX], pose[Pose::moveY]) * (drawingScale / size);

        // The first link hangs, so it takes only some of its parent's lean.
        const double lean = link_ ? 0 : skeleton.angle(part_.parent) * 0.4 * std::min(part_.sway, 1.0);
        const double rest = skeleton.angle(index_) - lean + angleOf(arm);
        const double wind = pose[Pose::wind];
        // A sine that lags by 70 degrees per link, so a chain ripples. It swings 3.5 degrees in
        // still air and at most 14 in wind.
        const double flutter =
            heading(gust - 70 * link_ - 25 * index_).imag() * (3.5 + 7 * std::min(std::abs(wind), 1.5));
        const Point goal =
            pivot + (heading(rest + flutter) + Point(-0.8 * wind, -0.2 * std::abs(wind))) * length;
        if (!weight_) weight_ = goal;
        speed_ = speed_ * damping + (goal - *weight_) * stiffness;
        *weight_ += speed_;

        // tanh lets small swings through almost whole and keeps large ones within 42 degrees: 42
        // comes out as about 32.
        const double swing =
            widestSwing * std::tanh(shortest(angleOf(*weight_ - pivot) - rest) / widestSwing);
        const double direction = aboveGround(rest + swing * part_.sway, -pivot.imag() / length);
        skeleton.turnTo(index_, direction - angleOf(arm));
    }

private:
    // `clearance` is the pivot's height, in lengths of the part.
    static double aboveGround(double direction, double clearance) {
        const Point way = heading(direction);
        // An end below the ground is brought up to touch it: at a clearance of 0.5, a direction of
        // 60 becomes 30 and one of 80 becomes 150.
        if (way.imag() <= clearance) return direction;
        const double dip = std::asin(std::max(clearance, -0.3)) / degree;
        return way.real() > 0.3 ? dip : 180 - dip;
    }

    int index_;
    const PuppetPart& part_;
    int link_ = 0;  // how many loose parts it hangs from
    std::optional<Point> weight_;
    Point speed_;
};

// From the skeleton to the screen: somersault, pirouette, squash and travel.
Affine wholeBody(const Puppet& puppet, const Skeleton& skeleton, double size) {
    const Pose& pose = skeleton.pose();
    const Point centre = skeleton.pivot(puppet.fromRoot().front()) - Point(0, 40);
    // A flat figure seen edge-on would vanish, so it never gets thinner than this.
    const double facing = heading(pose[Pose::turn]).real(),
                 width = std::copysign(0.6 + 0.4 * std::abs(facing), facing);
    return Affine::move({pose[Pose::moveX], pose[Pose::moveY]}) * Affine::scale(size / drawingScale) *
           Affine::scale(pose[Pose::squashX] * width, pose[Pose::squashY]) * Affine::move(centre) *
           Affine::turn(pose[Pose::spin]) * Affine::move(-centre);
}

// Hiding a part hides what hangs from it.
bool isHidden(const Puppet& puppet, const Pose& pose, int part) {
    return part != noPart &&
           (pose.joints[part].variant == "off" || isHidden(puppet, pose, puppet.parts()[part].parent));
}

Figure figureOf(const Puppet& puppet, const Skeleton& skeleton, double size) {
    const Pose& pose = skeleton.pose();
    const Affine body = wholeBody(puppet, skeleton, size);
    Figure figure{.place = {pose[Pose::moveX], pose[Pose::moveY]},
                  .ground = pose[Pose::ground],
                  .alpha = std::clamp(pose[Pose::alpha], 0.0, 1.0)};
    for (int i = 0; i < std::ssize(puppet.parts()); ++i) {
        const PuppetPart& part = puppet.parts()[i];
        const Affine onScreen = body * skeleton.world(i);
        // A bone is added even for a hidden part, so bones can be indexed by part.
        figure.bones.push_back(onScreen * Affine::move(part.pivot) * Affine::scale(drawingScale / size));
        const std::string& variant = pose.joints[i].variant;
        const auto look = part.looks.find(part.looks.contains(variant) ? variant : "");
        if (!isHidden(puppet, pose, i) && look != part.looks.end())
            figure.scene.push_back({look->second, onScreen * Affine::move(part.copyShift)});
    }
    return figure;
}

}  // namespace

std::vector<Figure> animate(const Puppet& puppet, const std::vector<Pose>& poses, double size, bool loop) {
    std::vector<Trailer> trailers;
    for (const int i : puppet.fromRoot()) {
        const PuppetPart& part = puppet.parts()[i];
        if (part.sway > 0 && part.parent != noPart && !part.box.empty()) trailers.emplace_back(puppet, i);
    }
    const int frames = std::ssize(poses);
    // A whole number of flutters fits the clip, so a loop closes without a jump: 50 frames take 3,
    // each about 16.7 long.
    const double gustFrames = frames / std::max(1.0, std::round(frames / 18.0));
    std::vector<Figure> figures;
    // A loop runs in first, until the springs have settled into its rhythm.
    for (int frame = loop ? -frames * (1 + 48 / frames) : 0; frame < frames; ++frame) {
        // The run-in lasts whole rounds and more than 48 frames: a loop of 20 starts at -60. %
        // keeps the sign, so frame -1 needs the added 20 to give pose 19.
        Skeleton skeleton(puppet, poses[(frame % frames + frames) % frames]);
        // Trailers were made in order from the root, so each one reads a pivot that the loose
        // parts above it have already moved.
        for (Trailer& trailer : trailers) trailer.step(skeleton, 360 * frame / gustFrames, size);
        if (frame >= 0) figures.push_back(figureOf(puppet, skeleton, size));
    }
    return figures;
}

}  // namespace vantor::bake
