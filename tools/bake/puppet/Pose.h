// Poses: from the words of a move file to the angles of one puppet.
#pragma once

#include <array>

#include "tools/bake/puppet/MoveFile.h"
#include "tools/bake/puppet/Phrase.h"
#include "tools/bake/puppet/Puppet.h"

namespace vantor::bake {

struct Joint {
    double angle = 0;  // from its parent
    Point shift;
    double scale = 1;
    std::string variant;
};

struct Pose {
    // What a pose says of the figure as a whole.
    enum Channel {
        bodyX,
        bodyY,
        nearFootX,
        nearFootLift,
        nearFootAngle,
        farFootX,
        farFootLift,
        farFootAngle,
        moveX,
        moveY,
        squashX,
        squashY,
        spin,
        turn,
        alpha,
        wind,
        grip,
        lie,
        ground,
        channelCount
    };

    std::array<double, channelCount> channels{};
    std::vector<Joint> joints;  // by part

    double operator[](Channel channel) const { return channels[channel]; }
};

// `amount` may pass 1, to overshoot. Variants are those of `from`.
Pose blend(const Pose& from, const Pose& to, double amount);
// `pose` with whole turns added or taken away, so that no angle is more than half a turn from `goal`.
Pose unwound(Pose pose, const Pose& goal);

// The named poses of one form. Every pose starts from the stance; a pose of the form's own is laid
// over the library's pose of the same name.
class PoseBook {
public:
    PoseBook(const Form& form, const Puppet& puppet);

    bool has(const std::string& name) const;
    Pose pose(const Phrase& phrase) const;

private:
    struct Draft;

    Draft draft(const Phrase& phrase) const;
    void apply(Draft& draft, const Word& word, int depth) const;
    void applyToArm(Draft& draft, const Word& word) const;
    void applyToPart(Draft& draft, const Word& word) const;

    const Form& form_;
    const Puppet& puppet_;
    std::vector<double> stanceAngles_;  // on screen, by part
};

}  // namespace vantor::bake
