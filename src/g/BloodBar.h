// The health bar above every unit.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

enum class BarColor { green, red, blue };

// A frame with the owner's level and a fill that is cut to the share of health left.
class BloodBar : public Node {
public:
    int lv = 1;  // the level shown
    BarColor color = BarColor::green;

    void upLv(int level);
    void drawBar(int hp, int fullHP);
    int fillWidth() const { return fillWidth_; }

protected:
    void init() override;

private:
    NodePtr digits_, fill_;
    int fillWidth_ = 0;
};

}  // namespace vantor
