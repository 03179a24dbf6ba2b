// One-shot effects.
#pragma once

#include <string>

#include "anim/GAFMovieClip.h"

namespace vantor {

// Plays a timeline once where it was put, then removes itself. Inside a unit it follows the unit, and
// ends with it. A pause does not hold it.
class Magic : public Node {
public:
    // A negative scale mirrors it.
    Magic(std::string n, double s) : scale(s), names(std::move(n)) {}

    double scale;
    int fpsNum = 24;    // set it before adding the effect
    Callback callBack;  // after it has left its parent

    const std::string& timeline() const { return names; }

protected:
    void init() override;

private:
    void CgOver();

    std::string names;
    ClipPtr mc;
};

}  // namespace vantor
