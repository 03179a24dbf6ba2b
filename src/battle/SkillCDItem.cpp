#include "battle/SkillCDItem.h"

#include <numbers>

#include "g/Rules.h"
#include "shell/comp/MyImage.h"

namespace vantor {
namespace {

constexpr Rect face{0, 0, 106, 106};
constexpr double cornerRadius = 10;
constexpr double sectorRadius = 40;
constexpr int fullTurn = 360, longestSegment = 45, twelveOClock = 270;
constexpr int tickMs = 1000;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

Point polar(double radius, double degrees) {
    return {radius * std::cos(radians(degrees)), radius * std::sin(radians(degrees))};
}

// Clockwise from the top, around the origin.
Path sectorPath(double sweep) {
    const int segments = toInt(std::ceil(sweep / longestSegment));
    const double each = sweep / segments;
    const double controlRadius = sectorRadius / std::cos(radians(each / 2));

    Path path({0, 0});
    path.lineTo(polar(sectorRadius, twelveOClock));
    for (int i = 1; i <= segments; ++i) {
        const double end = twelveOClock + each * i;
        path.curveTo(polar(controlRadius, end - each / 2), polar(sectorRadius, end));
    }
    return path;
}

}  // namespace

SkillCDItem::SkillCDItem(int n) : id(n) {
    place<MyImage>({}, "image/skill/" + std::to_string(id) + ".png");
    // Dark all over until the first display step masks it.
    shade_ = place<Shape>({});
    shade_->fillRoundRect(face, 2 * cornerRadius, {.alpha = 0.5});
    sector_ = place<Shape>({face.width / 2, face.height / 2});
    countdown_ = place<LiveNumber>({40, 35});
    countdown_->setScale(1.1);
}

Rect SkillCDItem::contentBounds() const {
    return face;
}

void SkillCDItem::doAction() {
    canDo = false;
    angle = fullTurn;
    step = cdTime > 0 ? fullTurn / cdTime : 0;
    passTime = now();
    passN = cdTime;
    readyAt_ = toInt(now() + cdTime * 1000.0);
    showSecondsLeft();
}

void SkillCDItem::updateShow() {
    shade_->setMask(sector_);
    drawSector(id != healId ? angle : 0);
    if (step == 0 && now() >= readyAt_) return becomeReady();
    if (hasPassed(tickMs, passTime)) tick();
}

// Once the seconds have run out the stamp stays, so what is left of the sector goes a step a frame.
void SkillCDItem::tick() {
    angle -= step;
    if (angle <= -step) return becomeReady();
    if (passN <= 0) return;
    --passN;
    passTime = now();
    showSecondsLeft();
}

void SkillCDItem::becomeReady() {
    canDo = true;
    drawSector(0);
    countdown_->clear();
}

void SkillCDItem::showSecondsLeft() {
    passN > 0 ? countdown_->show(passN) : countdown_->clear();
}

// Without a sector the shade is hidden, so that a ready button draws no mask.
void SkillCDItem::drawSector(int sweep) {
    shade_->visible = sweep > 0;
    if (std::exchange(drawnSweep_, sweep) == sweep) return;
    sector_->clear();
    if (sweep > 0) sector_->fillPath(sectorPath(sweep));
}

}  // namespace vantor
