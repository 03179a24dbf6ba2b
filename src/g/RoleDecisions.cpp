// A hero's frame: what runs out, whom it attacks, where it walks.
#include <algorithm>

#include "g/Global.h"
#include "g/Role.h"
#include "g/Rules.h"

namespace vantor {
namespace {

constexpr int sightRange = 480;
constexpr int homeRange = 400, homeHealingMs = 1300;
constexpr double homeHealing = 0.1;  // of full health

// Heroes come before creeps, and creeps before buildings.
int priority(const GameObject& unit) {
    return unit.body == Body::hero ? 2 : unit.body == Body::creep ? 1 : 0;
}

}  // namespace

// Timers run first and may end the frame. The state then picks one step; in wait and walk the
// search for a target comes before it and may change the state, which is why wait() and walk()
// test it again.
void Role::update() {
    if (!updateTimers()) return;
    inBaseAddHpAuto();
    switch (state) {
        case State::wait: findTarget(); return wait();
        case State::walk: findTarget(); return walk();
        case State::attack: return doAttack2();
        case State::skill:
            // A skill normally ends through its own last step. These are the other ways out: a
            // flinch, or a stun that cut it off, once no glide is still moving the hero.
            if (hurtStr == "hurt" || (cutOff_ && glides_ == 0)) setToFindAttack();
            return;
        case State::gohelp: return goWalkToHelp();
        case State::ice:
        case State::daodi:
        case State::floated: return recoverAfter(fk_daodiCDTime);
        case State::dead:
        case State::pause: return;
    }
}

// False when the hero does nothing more in this frame.
bool Role::updateTimers() {
    if (isVirtual && hasPassed(virtualCDTime, virtualTime)) {
        // Whoever still has it locked must not be able to kill it.
        state = State::dead;
        Global::removeObject(*this);
        return false;
    }
    if (isSummon && hasPassed(virtualCDTime, summonTime)) isSummon = false;
    if (isTransformation && hasPassed(transformationCDTime, transformationTime)) {
        // The override has to clear or renew the transformation, or every later frame would end
        // here too.
        transformationOver();
        return false;
    }
    checkCharmTime();
    XuanYun();
    // While stunned, a hero does not burn, and its weakening and defence buff are not checked
    // until the stun is over.
    if (inXuanYun) return false;
    checkFireTime();
    checkWeakenTime();
    if (inAddDef && hasPassed(addDefCDTime, addDefTime)) {
        inAddDef = false;
        def = oldDef;
    }
    // The burn above may have killed it.
    return !isDead();
}

void Role::findTarget() {
    if (autoFight) return findHeroFirstAttack();
    findNormalAttack();
}

// Takes the highest priority in sight, not the nearest: a creep at 400 wins over a tower at 100,
// and among equals the first in the list stays. `camp` and not `oldCamp` decides who is an enemy,
// so a charmed hero turns on its own side.
void Role::findHeroFirstAttack() {
    GameObject* best = nullptr;
    for (GameObject* other : Global::objectList) {
        if (!isWithin(sightRange, *other) || other->camp == camp || other->isDead()) continue;
        if (best == nullptr || priority(*other) > priority(*best)) best = other;
    }
    // The first action that fires ends the chain, so skills go before the normal attack. Only when
    // none fires does the hero walk closer.
    if (best == nullptr || canSkill1(*best) || canSkill2(*best) || canSkill3(*best) || canNormalAtk(*best))
        return;
    walkTo(shortOf(*best, approachGap), best->y);
}

bool Role::attackNearestHero() {
    GameObject* hero = Global::findNearHero(*this, sightRange);
    return hero != nullptr && canNormalAtk(*hero);
}

// A hero in sight comes first; otherwise the first unit in the list that the normal attack
// accepts, leaving out those beyond the field's sides, in the air or on the ground.
void Role::findNormalAttack() {
    if (attackNearestHero()) return;
    for (GameObject* other : Global::objectList) {
        if (other->camp == camp || other->x < 0 || other->x > GameUtil::sceneWidth) continue;
        if (other->isDead() || other->state == State::floated || other->state == State::daodi) continue;
        if (canNormalAtk(*other)) return;
    }
}

void Role::doAttack2() {
    if (!isReady(Slot::normal)) return;
    const bool onCreep = lockTarget != nullptr && lockTarget->body == Body::creep;
    // Between blows, the player's hero leaves a creep for an enemy hero that has come near.
    if (!autoFight && onCreep && attackNearestHero()) return;
    doNormalAttack();
}

// Where actions hand back control. The computer's hero goes home if either check on its own side
// calls for it, and wanders otherwise.
void Role::setToFindAttack() {
    if (!autoFight) return setToWait();
    if (Global::gameOver || isDead() || state == State::ice || state == State::daodi) return;
    if (Global::getEmenyNum(oldCamp) >= 1 || Global::getBaseHpLess50(oldCamp)) return gotoBaaeToAddHp();
    setToWalk();
}

void Role::setRandom_XY() {
    // Keeps 100 clear at the right edge; on a field 1000 wide, a roll of 950 becomes 900.
    targetX = std::min(GameUtil::randRange(0, GameUtil::sceneWidth), GameUtil::sceneWidth - 100);
    targetY = GameUtil::randRange(fieldTop, GameUtil::sceneHeight);
}

void Role::setToWalk(bool rand) {
    if (isDead()) return;
    if (rand) setRandom_XY();
    // The flag is settled before the target, and the target before the direction, which is worked
    // out from it. A retreat overrides any target the caller has set.
    if (hp >= fullHP) gotoAddHp = false;
    if (gotoAddHp) setWalkTarget(Global::homeOf(oldCamp));
    moveDir = dirToWalkTarget();
    state = State::walk;
    change_MC("walk");
    aimWalk();
}

void Role::walkTo(double toX, double toY) {
    if (isDead()) return;
    setWalkTarget({toX, toY});
    setToWalk(false);
    // After setToWalk(), which sets State::walk, where the hero would look for enemies on the way.
    state = State::gohelp;
}

void Role::gotoPos(int xx, int yy) {
    walkTo(xx, yy);
}

void Role::gotoBaaeToAddHp() {
    const Point home = Global::homeOf(oldCamp);
    // The shift keeps heroes from lining up on one spot. In a retreat, setToWalk() replaces it
    // with home itself.
    walkTo(home.x + GameUtil::randRange(-20, 20), home.y);
}

void Role::wait() {
    if (!hasWaited()) return;
    if (autoFight) {
        if (state == State::wait) setToWalk();
        return;
    }
    findNormalAttack();
    if (state == State::wait) setToWait();
}

void Role::walk() {
    if (state != State::walk) return;
    if (stepToWithin(arrivalRange)) setToWait();
    reSetXY();
}

void Role::goWalkToHelp() {
    if (stepToWithin(arrivalRange)) setToWait();
    if (isPlayersHero() && !Global::inViewMap && Global::reSetOffx) Global::reSetOffx();
    reSetXY();
}

// Puts a hero that left the field back inside and gives it a new random walk, dropping the old
// target: an x of -3 becomes 10.
void Role::reSetXY() {
    if (x > GameUtil::sceneWidth || x < 0) {
        x = x < 0 ? 10 : GameUtil::sceneWidth - 110;
        setToWalk();
    }
    if (y > GameUtil::sceneHeight || y < fieldTop) {
        y = y < fieldTop ? fieldTop : GameUtil::sceneHeight - 20;
        setToWalk();
    }
}

// Near home, a tenth of full health comes back every 1300 ms: 500 of 5000, so five rounds from
// half health.
void Role::inBaseAddHpAuto() {
    if (hp == fullHP) {
        gotoAddHp = false;
    } else if (isWithin(homeRange, Global::homeOf(oldCamp)) && hasPassed(homeHealingMs, baseAddHpTime)) {
        addHp(homeHealing);
        baseAddHpTime = now();
    }
}

}  // namespace vantor
