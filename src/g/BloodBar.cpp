/*
 * Builds the bar in `init`, after which only the level's digits and the clip of the fill change.
 * `upLv` and `drawBar` use nodes that `init` creates, so neither may be called before it. `color`
 * is read there once.
 */
#include "g/BloodBar.h"

#include <algorithm>

#include "g/Regions.h"
#include "platform/core/Numbers.h"

namespace vantor {
namespace {

constexpr double fullWidth = 90, fillHeight = 9;

const char* fillRegion(BarColor color) {
    return color == BarColor::green ? "bar_g" : color == BarColor::red ? "bar_r" : "bar_b";
}

}  // namespace

void BloodBar::init() {
    placeRegion(*this, {0, 0}, "bar_back");
    placeRegion(*this, {10, 3}, "bar_lv");
    digits_ = place({24, 4});
    fill_ = place({38, 5});
    placeRegion(*fill_, {}, fillRegion(color));
    upLv(lv);
}

void BloodBar::upLv(int level) {
    lv = level;
    digits_->removeChildren();
    double left = 0;
    for (const char digit : std::to_string(level)) {
        left += placeRegion(*digits_, {left, 0}, std::string("bar_") + digit).width();
    }
}

void BloodBar::drawBar(int hp, int fullHP) {
    // The cast keeps the fraction: 50 of 100 gives 45 of 90. At least 1 remains even at zero or
    // negative health, and a zero `fullHP` skips the division.
    fillWidth_ = fullHP == 0 ? 1 : std::max(toInt(static_cast<double>(hp) / fullHP * fullWidth), 1);
    fill_->setClipRect(Rect{0, 0, static_cast<double>(fillWidth_), fillHeight});
}

}  // namespace vantor
