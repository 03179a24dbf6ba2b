// A creep's set-up, its frame and its route.
#include "g/Monster.h"

#include <algorithm>

#include "g/Global.h"
#include "g/Rules.h"

namespace vantor {
namespace {

// The first number of column "act_type".
constexpr int rangedForm = 2, multiHitForm = 3;

// Beyond these a table's figure would only take positions out of the numbers.
constexpr double highestSpeed = GameUtil::sceneWidth, largestScale = 100;

}  // namespace

Monster::Monster(int n) {
    id = n;
    body = Body::creep;
}

void Monster::init() {
    const Row& row = rowById("monster", id);
    // A negative size is kept, down to -100; only 0 is replaced, by 1, since at 0 the creep would
    // have no extent.
    const double size = std::clamp(row.number("scaleN"), -largestScale, largestScale);
    scaleN = size == 0 ? 1 : size;
    addBody();
    roleName = row.get("file");
    hp = row.integer("hp");
    speed = std::clamp(row.number("speed"), -highestSpeed, highestSpeed);
    crit = row.integer("crit");
    kind = row.integer("type");
    readAttack(row);
    readResistances(row);
    addBar(sideColor());

    const bool homeThreatened = Global::getEmenyNum(oldCamp) >= 1;
    const int middle = GameUtil::sceneWidth / 2 + GameUtil::randRange(-400, 400);
    // With an enemy near its home the creep first goes there, otherwise to a point within 400 of
    // the scene's middle. setToWalk(false) keeps this target; the default argument would replace
    // it with the enemy's base.
    targetX = homeThreatened ? toInt(Global::homeOf(oldCamp).x) : middle;
    targetY = GameUtil::randRange(fieldTop, 490);
    setToWalk(false);
    updateAttrib();
    // Taken after updateAttrib, so that the creep starts with the full health of its level and the
    // bar drawn next shows it.
    hp = fullHP;
    drawBar();
}

void Monster::readAttack(const Row& row) {
    atkCDTime = attackInterval(row);
    atkKeyNum = row.integer("keyNum");
    atkDis = row.integer("act_dis");
    const CellNumbers reach(row.get("act_range"), ",");
    atkRange = reach[0];
    yRange = reach[1];

    const CellNumbers form(row.get("act_type"), ":");
    // A cell "2:1:3" makes a ranged creep that fires bullets at up to 3 enemies; a third number of
    // 0 leaves bulletNum at 1.
    isRemote = form[0] == rangedForm;
    isKillMulti = form[0] == multiHitForm;
    if (isRemote || isKillMulti) {
        skillRange = atkRange;
        skill_CDTime = atkCDTime;
    }
    if (isRemote) {
        skillKind = static_cast<Ranged>(form[1]);
        if (form[2] != 0) bulletNum = form[2];
    }
    if (const int picture = row.integer("bullet")) bulletPic = picture;

    // The first attack may start at once.
    skill_Time = toInt(static_cast<double>(now()) - skill_CDTime);
    atkTime = toInt(static_cast<double>(now()) - atkCDTime);
}

void Monster::readResistances(const Row& row) {
    stiff_resis = row.integer("stiff_resis");
    back_resis = row.integer("back_resis");
    float_resis = row.integer("float_resis");
    daodi_resis = row.integer("daodi_resis");
    ice_resis = row.integer("ice_resis");
    fire_resis = row.integer("fire_resis");
    dizzy_resis = row.integer("dizzy_resis");
    addict_resis = row.integer("addict_resis");
}

void Monster::updateAttrib() {
    if (isDead()) return;
    lv = oldCamp == Camp::player ? Global::myMonLv : Global::enMonLv;
    applyLevel(rowById("monster", id));
}

void Monster::update() {
    if (isDead()) return;
    checkCharmTime();
    XuanYun();
    checkFireTime();
    checkWeakenTime();
    // The status checks above run in every living state and come first, so the switch acts on the
    // state that they leave.
    switch (state) {
        case State::wait:
            if (hasWaited()) setToWalk();
            return;
        case State::walk: return walk();
        case State::gohelp:
            if (stepToWithin(approachGap)) setToFindAttack();
            return reSetXY();
        case State::attack:
            if (!hasPassed(atkCDTime, atkTime)) return;
            doNormalAttack();
            return reSetXY();
        case State::skill:
            if (!hasPassed(skill_CDTime, skill_Time)) return;
            // Stamped before the search: findRemoteAttack then finds its interval still running
            // and returns, so the creep walks on for one interval before it shoots again.
            skill_Time = now();
            return setToFindAttack();
        case State::ice: return recoverAfter(iceCDTime);
        case State::daodi:
        case State::floated: return recoverAfter(fk_daodiCDTime);
        case State::dead:
        case State::pause: return;
    }
}

void Monster::setRandom_XY() {
    const Point goal = Global::homeOf(opposite(oldCamp));
    setWalkTarget({goal.x, goal.y + GameUtil::randRange(-50, 50)});
}

void Monster::setToWalk(bool rand) {
    if (isDead()) return;
    if (rand) setRandom_XY();
    if (state != State::walk) change_MC("walk");
    face(dirToWalkTarget());
    state = State::walk;
    aimWalk();
}

void Monster::setToFindAttack() {
    if (isDead()) return;
    // The walk to the enemy's base is set first as the fallback; findTarget replaces it when it
    // finds something to attack or approach.
    setToWalk();
    findTarget();
}

void Monster::walk() {
    findTarget();
    // findTarget may have begun an attack or an approach, and the walking step must then be left
    // out.
    if (state != State::walk) return;
    if (stepToWithin(arrivalRange)) setToWait();
    reSetXY();
}

// Off the side the creep gets a new random x and keeps its targetY; off the top or bottom it heads
// for the enemy's base. When both happen the second wins, as setToWalk() overwrites the whole
// target.
void Monster::reSetXY() {
    if (x > GameUtil::sceneWidth || x < 0) {
        x = x < 0 ? 0 : GameUtil::sceneWidth;
        targetX = GameUtil::randRange(100, GameUtil::gameWidth);
        setToWalk(false);
    }
    if (y > GameUtil::sceneHeight || y < fieldTop) {
        y = y < fieldTop ? fieldTop : GameUtil::sceneHeight - 10;
        setToWalk();
    }
}

}  // namespace vantor
