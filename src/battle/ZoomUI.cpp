/*
 * Draws the field scaled down and turns taps back into camera positions. `update` redraws the dots
 * from `Global::objectList` and keeps the view box on the hero until a tap sets
 * `Global::inViewMap`; while that is set, `update` leaves the box where it is. `callBack` must be
 * filled before the first tap, since calling an empty `std::function` throws.
 */
#include "battle/ZoomUI.h"

#include "g/Global.h"
#include "g/Role.h"
#include "shell/comp/MyImage.h"

namespace vantor {
namespace {

constexpr Rect map{0, 0, 240, 50}, view{0, 0, 48, 52};
constexpr Color red{0xFF0000}, green{0x00FF00}, yellow{0xFFFF00};

Color colorOf(const GameObject& unit) {
    // Tested first, so a unit of the enemy's is red whatever its `autoFight` says.
    if (unit.oldCamp == Camp::enemy) return red;
    return unit.autoFight ? green : yellow;
}

Rect dotOf(const GameObject& unit) {
    const double side = unit.isBuilding() ? 10 : 6;
    // The two axes shrink differently, x by 27 and y by 10: a unit at (2700, 400) gets its dot at
    // (100, 25).
    return {unit.x / ZoomUI::fieldPerPixel, unit.y / 10 - 15, side, side};
}

}  // namespace

ZoomUI::ZoomUI() {
    place<Shape>({})->fillRoundRect(map, 10, {.alpha = 0.4});
    dots_ = place<Shape>({});

    viewBox_ = place<Shape>({0, -1});
    const Path outline = Path::roundRect(view, 4);
    viewBox_->fillPath(outline, {0xFFFFFF, 0.3});
    viewBox_->strokePath(outline, 1, yellow);
    viewBox_->pointerEnabled = false;

    place<MyImage>({10, 51}, "image/ui/zd_26.png");
    place<MyImage>({150, 56}, "image/ui/zd_27.png");
    kills_ = place<LiveNumber>({66, 61});
    deaths_ = place<LiveNumber>({200, 61});
    kills_->show(0);
    deaths_->show(0);

    on().click = [this](PointerEvent& tap) { pan(tap.local().x); };
}

void ZoomUI::update() {
    dots_->clear();
    for (const GameObject* unit : Global::objectList) dots_->fillRect(dotOf(*unit), colorOf(*unit));
    if (!Global::inViewMap) viewBox_->x = (Global::myhero->x - GameUtil::gameWidth / 2.0) / fieldPerPixel;
}

void ZoomUI::updateShow() {
    kills_->show(Global::myhero->killHero);
    deaths_->show(Global::myhero->deadNum);
}

void ZoomUI::showViewX() {
    viewBox_->x = Global::gameWin ? map.width : 0;
}

void ZoomUI::pan(double tapX) {
    // Centres the box on the tap: one at 100 puts the left edge at 76 and asks for field x 76 * 27
    // = 2052. Taps within 24 of the left end give 0.
    viewBox_->x = std::clamp(tapX - view.width / 2, 0.0, map.width);
    Global::inViewMap = true;
    callBack(toInt(viewBox_->x * fieldPerPixel));
}

}  // namespace vantor
