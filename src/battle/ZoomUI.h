// The minimap.
#pragma once

#include "battle/LiveNumber.h"
#include "g/Hud.h"
#include "platform/scene/Shape.h"

namespace vantor {

// A dot for each unit, a box around what the camera sees, and the player's kills and deaths. A tap
// anywhere on it takes the camera from the player's hero, until the next tap on the field.
class ZoomUI : public Node, public HudPanel {
public:
    static constexpr double fieldPerPixel = 27;  // along x

    ZoomUI();

    std::function<void(int)> callBack;  // asks for the screen's left edge at that x of the field

    // Once a frame while the battle runs.
    void update();
    // Redraws the counters.
    void updateShow() override;
    // Puts the view box where the closing scroll ends.
    void showViewX();

    double viewX() const { return viewBox_->x; }

private:
    void pan(double tapX);

    std::shared_ptr<Shape> dots_, viewBox_;
    std::shared_ptr<LiveNumber> kills_, deaths_;
};

}  // namespace vantor
