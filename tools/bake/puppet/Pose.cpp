/*
 * Turns the words of a move file into a Pose for one puppet. PoseBook first lays the words over
 * the stance in a Draft, where limbs are kept by name and their angles are those on screen; pose
 * then walks the parts from the root and turns these into joints measured from the parent. The
 * constructor works out the stance's angles in advance, because pose measures a part's share of a
 * turn from them. blend and unwound work on finished poses.
 */
#include "tools/bake/puppet/Pose.h"

namespace vantor::bake {
namespace {

constexpr int deepestNesting = 16;

// The first channel that each word sets, and how many it may.
const std::map<std::string, std::pair<Pose::Channel, int>> channelWords{
    {"body", {Pose::bodyX, 2}},     {"feet", {Pose::nearFootX, 6}}, {"move", {Pose::moveX, 2}},
    {"squash", {Pose::squashX, 2}}, {"spin", {Pose::spin, 1}},      {"turn", {Pose::turn, 1}},
    {"alpha", {Pose::alpha, 1}},    {"wind", {Pose::wind, 1}},      {"grip", {Pose::grip, 1}},
    {"lie", {Pose::lie, 1}},        {"ground", {Pose::ground, 1}}};

// Sets each target to the word's number in that place, or adds it. A blank place changes nothing.
void assign(const Word& word, const std::vector<double*>& targets) {
    const auto numbers = parseNumbers(word.value, std::vector<double>(targets.size(), NAN));
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!std::isnan(numbers[i])) *targets[i] = numbers[i] + (word.adds ? *targets[i] : 0);
}

}  // namespace

struct PoseBook::Draft {
    struct Limb {
        double angle = NAN;  // on screen; without one the part keeps its parent's
        double extra = 0, x = 0, y = 0, scale = 1;
        std::string variant;

        // Additions go to `extra`, because adding to an unset NAN angle would stay NAN. A later
        // word that sets the angle leaves `extra` alone, so +10 and then 90 gives 100.
        double* turning(const Word& word) { return word.adds ? &extra : &angle; }
        double angleBelow(double parent) const { return (std::isnan(angle) ? parent : angle) + extra; }
    };

    Pose pose;
    std::map<std::string, Limb> limbs;
};

// Both poses need joints for the same puppet. Angles are interpolated as plain numbers: halfway
// from 350 to 10 is 180, unless `from` has been unwound first.
Pose blend(const Pose& from, const Pose& to, double amount) {
    Pose pose = from;
    for (int i = 0; i < Pose::channelCount; ++i)
        pose.channels[i] = std::lerp(from.channels[i], to.channels[i], amount);
    for (std::size_t i = 0; i < pose.joints.size(); ++i) {
        Joint& joint = pose.joints[i];
        joint.angle = std::lerp(joint.angle, to.joints[i].angle, amount);
        joint.shift += (to.joints[i].shift - joint.shift) * amount;
        joint.scale = std::lerp(joint.scale, to.joints[i].scale, amount);
    }
    return pose;
}

// An angle of 350 with a goal of 10 becomes -10. The channels for the feet's angles are left as
// they are.
Pose unwound(Pose pose, const Pose& goal) {
    const auto unwind = [](double& angle, double near) { angle = near + shortest(angle - near); };
    for (const auto channel : {Pose::spin, Pose::turn}) unwind(pose.channels[channel], goal[channel]);
    for (std::size_t i = 0; i < pose.joints.size(); ++i) unwind(pose.joints[i].angle, goal.joints[i].angle);
    return pose;
}

PoseBook::PoseBook(const Form& form, const Puppet& puppet) : form_(form), puppet_(puppet) {
    Draft stance = draft({});
    stanceAngles_.resize(puppet.parts().size());
    for (const int i : puppet.fromRoot()) {
        const PuppetPart& part = puppet.parts()[i];
        stanceAngles_[i] =
            stance.limbs[part.name].angleBelow(part.parent == noPart ? 0 : stanceAngles_[part.parent]);
    }
}

bool PoseBook::has(const std::string& name) const {
    return form_.libraryPoses.contains(name) || form_.poses.contains(name);
}

PoseBook::Draft PoseBook::draft(const Phrase& phrase) const {
    Draft draft;
    // These are factors, so their neutral value is 1, not 0.
    for (const auto channel : {Pose::squashX, Pose::squashY, Pose::alpha}) draft.pose.channels[channel] = 1;
    apply(draft, {"stance"}, 0);
    for (const Word& word : phrase) apply(draft, word, 0);
    // An arm of one piece points where the two pieces would have reached.
    for (const std::string side : {"near", "far"}) {
        // Averages only where both angles are set: 40 for the arm and 80 for the forearm give 60.
        const auto forearm = draft.limbs["forearm-" + side];
        auto& arm = draft.limbs["arm-" + side];
        if (puppet_.find("forearm-" + side) != noPart || std::isnan(forearm.angle + arm.angle)) continue;
        arm.angle = (arm.angle + forearm.angle) / 2;
        arm.extra = (arm.extra + forearm.extra) / 2;
    }
    return draft;
}

Pose PoseBook::pose(const Phrase& phrase) const {
    Draft words = draft(phrase);
    Pose pose = words.pose;
    pose.joints.resize(puppet_.parts().size());
    std::vector<double> angles(pose.joints.size());
    for (const int i : puppet_.fromRoot()) {
        const PuppetPart& part = puppet_.parts()[i];
        // With a follow of 0.5, a stance at 10 and words that ask for 50, a part ends at 30; with
        // lie at 1 it reaches 50.
        const Draft::Limb& limb = words.limbs[part.name];
        const double parent = part.parent == noPart ? 0 : angles[part.parent];
        // A figure that lies down takes even its stiff parts with it.
        angles[i] = std::lerp(stanceAngles_[i], limb.angleBelow(parent),
                              std::lerp(part.follow, 1.0, pose[Pose::lie]));
        pose.joints[i] = {angles[i] - parent, {limb.x, limb.y}, limb.scale, limb.variant};
    }
    return pose;
}

void PoseBook::apply(Draft& draft, const Word& word, int depth) const {
    // A word without a value names a pose, even if a channel or a part has the same name.
    if (word.value.empty()) {
        if (!has(word.name)) reject("there is no pose \"{}\"", word.name);
        if (depth > deepestNesting) reject("it contains itself");
        for (const auto* poses : {&form_.libraryPoses, &form_.poses})
            if (poses->contains(word.name))
                within("pose \"" + word.name + "\"", [&] {
                    for (const Word& inner : parsePhrase(poses->at(word.name)))
                        apply(draft, inner, depth + 1);
                });
    } else if (const auto found = channelWords.find(word.name); found != channelWords.end()) {
        std::vector<double*> targets;
        for (int i = 0; i < found->second.second; ++i)
            targets.push_back(&draft.pose.channels[found->second.first + i]);
        assign(word, targets);
    } else if (word.name == "near" || word.name == "far") {
        applyToArm(draft, word);
    } else {
        applyToPart(draft, word);
    }
}

void PoseBook::applyToArm(Draft& draft, const Word& word) const {
    auto &arm = draft.limbs["arm-" + word.name], &forearm = draft.limbs["forearm-" + word.name];
    assign(word, {arm.turning(word), forearm.turning(word), &arm.x, &arm.y});
}

// A standard part that this puppet lacks is accepted. pose never visits it, though a forearm still
// counts towards an arm of one piece.
void PoseBook::applyToPart(Draft& draft, const Word& word) const {
    if (puppet_.find(word.name) == noPart && !Puppet::isStandard(word.name))
        reject("\"{}\" is neither a part nor a word of poses", word.name);
    auto& limb = draft.limbs[word.name];
    // apply sends empty values elsewhere, so there is a first character to look at. A letter means
    // a variant; otherwise the numbers are angle, x, y and scale.
    if (std::isalpha(static_cast<unsigned char>(word.value.front())))
        limb.variant = word.value;
    else
        assign(word, {limb.turning(word), &limb.x, &limb.y, &limb.scale});
}

}  // namespace vantor::bake
