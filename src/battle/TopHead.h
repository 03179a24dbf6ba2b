// The player's panel.
#pragma once

#include "battle/BarFill.h"
#include "battle/LiveNumber.h"
#include "g/Hud.h"

namespace vantor {

// The portrait, silver, level and experience of the player's hero, in the top left corner.
class TopHead : public Node, public HudPanel {
public:
    TopHead();

    void updateShow() final;

private:
    void drawBar();

    int need = 0;  // the experience that the next level takes; 0 at the last
    std::shared_ptr<BarFill> experience_;
    std::shared_ptr<LiveNumber> silver_, level_;
};

}  // namespace vantor
