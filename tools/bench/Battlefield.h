// Battles set up for measuring: a crowd gathered in view, and more of it elsewhere on the field.
#pragma once

#include <vector>

#include "tools/sim/Arena.h"

namespace vantor {

struct Crowd {
    int creepsInView = 30;  // beside the six heroes, who always join the melee
    int creepsAway = 0;     // fighting out of view, in two clusters
};

// A fresh game whose battles are cut short and set up again, so that every round shows the same
// crowd. Units are placed where the rules would take them anyway; the rules themselves are untouched.
class Battlefield : public Arena {
public:
    static constexpr BattleFlags::Teams teams{3, 2, 1, 4, 5, 6};

    explicit Battlefield(bool realGl);

    // Leaves the battle in progress, if any, and starts another with that crowd on the field.
    void gather(const Crowd& crowd);
    // Leaves the battle through its pause panel.
    void leave();

    // Units that are alive, in view of the camera and not.
    static int aliveInView();
    static int aliveAway();

    // Hides what stands on the field and the HUD, so that only its backgrounds are drawn.
    static void showBackgroundsOnly();

    // Draws the scene as it is and waits for the GPU.
    void render();
    // One frame of the loop, drawing included, and waits for the GPU.
    void frame();
    // The same, on the null renderer too.
    void step() { runFrames(1); }

private:
    void press(std::string_view picture);

    bool realGl_;
};

// What the process holds in memory, in MiB.
double residentMiB();

// The share of the samples at or below which `share` of them lie.
double percentile(std::vector<double> samples, double share);

}  // namespace vantor
