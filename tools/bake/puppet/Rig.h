// Puts a puppet's parts where a run of poses wants them: plants the feet, and lets loose parts trail.
#pragma once

#include "tools/bake/puppet/Pose.h"

namespace vantor::bake {

// The posed puppet in one frame, in screen pixels.
struct Figure {
    Scene scene;
    std::vector<Affine> bones;  // by part: the origin on its pivot, turned with it
    Point place;                // how far the whole figure has moved
    double ground = 0;          // how far below the origin its shadow lies
    double alpha = 1;
};

// `size` multiplies the figure. In a loop, loose parts end as they began.
std::vector<Figure> animate(const Puppet& puppet, const std::vector<Pose>& poses, double size, bool loop);

}  // namespace vantor::bake
