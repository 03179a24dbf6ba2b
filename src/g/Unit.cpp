/*
 * Holds the damage and growth rules that heroes, creeps and buildings share, and keeps the health
 * bar in step. The bar must have been added by addBar() before drawBar() or applyLevel() runs.
 */
#include "g/Unit.h"

#include <algorithm>

#include "base/Config.h"
#include "g/Global.h"
#include "g/Magic.h"

namespace vantor {
namespace {

constexpr double criticalFactor = 1.5;
constexpr double growthPerLevel = 0.2;  // of the level-1 figure
constexpr double levelUpHealing = 0.2;  // of the new full health
constexpr double barX = -68;
constexpr double hitEffectHeight = 100;

}  // namespace

void Unit::showBlood() {
    Global::scene->place<Magic>({x, y - hitEffectHeight}, "hit_blood", 1);
}

void Unit::drawBar() {
    bar->y = -barHeight();
    bar->drawBar(hp, fullHP);
}

void Unit::addBar(BarColor color) {
    bar = std::make_shared<BloodBar>();
    bar->lv = lv;
    bar->color = color;
    bar->x = barX;
    addChild(bar);
}

// A hit of 100 on a defence of 30 costs 70, or 105 if critical. On a defence of 200 it costs 1,
// and a critical one 2, as 1.5 is rounded.
int Unit::afterDefence(int n, bool critical) const {
    const double plain = std::max(static_cast<double>(n) - def, 1.0);
    return toInt(critical ? std::round(plain * criticalFactor) : plain);
}

void Unit::loseHealth(int amount) {
    hp = std::max(toInt(static_cast<double>(hp) - amount), 0);
}

bool Unit::hurtByPlayer() const {
    return hurtByWho != nullptr && hurtByWho->body == Body::hero && hurtById == Global::teams[0];
}

// Growth is linear: 1000 health becomes 1400 at level 3, and a unit at 1000 is healed by 280 to
// 1280. Damage and defence are set anew, which wipes temporary changes to them.
void Unit::applyLevel(const Row& row) {
    const auto grown = [&](std::string_view column) {
        const double base = row.integer(column);
        return toInt(base + base * growthPerLevel * (lv - 1));
    };
    fullHP = grown("hp");
    oldDamage = damage = grown("att");
    tower_Att = grown("tower_att");
    oldDef = def = grown("def");
    hp = std::min(toInt(hp + fullHP * levelUpHealing), fullHP);
    drawBar();
    bar->upLv(lv);
}

void Unit::showHealing() {
    place<Magic>({}, "hp", 1.5);
}

}  // namespace vantor
