// The energy gauge.
#pragma once

#include "battle/BarFill.h"
#include "g/Hud.h"

namespace vantor {

// Shows the energy of the player's hero, and glows when there is enough for the super skill.
class HeadItem : public Node, public HudGauge {
public:
    HeadItem();

    void drawBar() final;

private:
    NodePtr glow_;
    std::shared_ptr<BarFill> fill_;
};

}  // namespace vantor
