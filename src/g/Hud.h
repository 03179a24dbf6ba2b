// All that the units know of the HUD.
#pragma once

namespace vantor {

// A panel that shows the heroes' counters.
class HudPanel {
public:
    virtual ~HudPanel() = default;
    virtual void updateShow() = 0;
};

// The gauge of the player's energy.
class HudGauge {
public:
    virtual ~HudGauge() = default;
    virtual void drawBar() = 0;
};

}  // namespace vantor
