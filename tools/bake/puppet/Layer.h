// One line of an effect: a sprite or another effect, when it shows, how it moves and how it scatters.
#pragma once

#include <optional>

#include "tools/bake/puppet/Geometry.h"
#include "tools/bake/puppet/Phrase.h"

namespace vantor::bake {

// A value over a life: "0>1@.2>0" starts at 0, is 1 a fifth of the way through, and ends at 0.
class Track {
public:
    Track() : Track(Point{}) {}
    explicit Track(Point constant) : stops_{{0, constant}} {}
    // With `uniform`, a single number stands for both of the pair.
    Track(const std::string& text, bool uniform);

    Point at(double progress, Ease ease) const;

private:
    std::vector<std::pair<double, Point>> stops_;
};

struct Layer {
    std::vector<std::string> names;  // several make a flip-book
    std::vector<double> starts{0};
    std::optional<double> life;
    std::string tint, on, from;
    bool back = false, fit = false;

    Track at, rot, scale{{1, 1}}, alpha{{1, 1}};
    Ease ease = Ease::linear;
    double tilt = 1;

    int count = 1;
    double over = 0, vary = 0, twirl = 0, fall = 0, flat = 1, turns = 0;
    double direction = 0, spread = 180, nearest = 0, farthest = 0;
    Point area, step;
    std::optional<Track> orbit;
    bool aim = false, inward = false;
    unsigned seed = 0;
};

// `keys` gives the frames that "t=k" stands for.
Layer parseLayer(const std::string& text, const std::vector<int>& keys);

}  // namespace vantor::bake
