/*
 * Runs the normal attack of the throwing heroes, from choosing the nearest enemy to the pause or
 * walk after the last throw. The clip's keys drive it: each one checks lockTarget afresh and
 * throws one missile, so a lock lost midway costs only the throws still to come.
 */
#include "g/heroes/RangedHero.h"

namespace vantor {
namespace {

constexpr int missilesPerAttack = 3;
constexpr int repositionChance = 50;

}  // namespace

void RangedHero::findNormalAttack() {
    lockTarget = Global::findNearMonster(*this, atkRange);
    if (lockTarget == nullptr) return;
    lockOn(*lockTarget);
    doNormalAttack();
}

void RangedHero::doNormalAttack() {
    Role::doNormalAttack();
    restartCooldown(Slot::normal);
    if (lockTarget != nullptr) moveDir = dirTo(*lockTarget);
    perform("atk", keys_, &RangedHero::normal_Keyover, &RangedHero::normal_end);
}

GameObject* RangedHero::lockInRange() {
    // checkObject must come first, since a lock that has left the list may not be dereferenced. A
    // dead one still listed is kept at whatever distance.
    if (!Global::checkObject(lockTarget) || (!lockTarget->isDead() && !isWithin(atkRange, *lockTarget))) {
        lockTarget = nullptr;
    }
    return lockTarget;
}

void RangedHero::normal_Keyover() {
    const GameObject* target = lockInRange();
    if (target == nullptr) return;
    Bullet& missile = shoot(*target, {.slot = Slot::normal,
                                      .picture = missile_.picture,
                                      .divisor = missilesPerAttack,
                                      .push = skillActDis[Slot::normal],
                                      .from = {sign(moveDir) * 20.0, -missile_.height},
                                      .aimHeight = 30});
    missile.setScale(missile_.scale);
    missile.rote = missile_.spins;
}

void RangedHero::normal_end() {
    if (autoFight && GameUtil::rate(repositionChance)) {
        // Whole strides of 200: -2 leads to x - 400, and 0 changes only the height.
        const int strides = GameUtil::randRange(-2, 2);
        walkTo(x + 200 * strides, y + GameUtil::randRange(-100, 100));
    } else {
        awaitNextAttack();
    }
    if (lockTarget == nullptr) setToFindAttack();
}

}  // namespace vantor
