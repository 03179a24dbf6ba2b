// Timing: turns the steps of a clip into a pose for every frame.
#pragma once

#include "tools/bake/puppet/Pose.h"

namespace vantor::bake {

// An effect that a step brings with it.
struct Cue {
    std::string effect, tint;
    int frame = 0;
};

struct Choreography {
    std::vector<Pose> poses;
    std::vector<Cue> cues;
};

// A step's pose falls exactly on its frame. A strike's wind-up and follow-through take what room there
// is between the steps.
Choreography choreograph(const ClipSpec& clip, const PoseBook& book);

}  // namespace vantor::bake
