// How a creep finds its targets, and the forms of its attack.
#include <algorithm>
#include <array>

#include "g/BezierBomb.h"
#include "g/Bullet.h"
#include "g/Global.h"
#include "g/Monster.h"
#include "g/Rules.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

constexpr int sightRange = 200;
constexpr int bombsPerThrow = 2;

struct BulletLook {
    const char* picture;
    double height;  // of its start above the creep's feet
    bool spins = false;
};

// By column "bullet", from 1.
constexpr std::array<BulletLook, 5> bulletLooks{
    {{"fly", 60}, {"red_bullet", 60}, {"renzhebiao", 60, true}, {"ball", 100}, {"qtou", 100}}};

}  // namespace

void Monster::findTarget() {
    if (inXuanYun) return;
    if (isRemote) return findRemoteAttack();
    findToAttack();
}

// Attacks the first in reach of the buildings, then the creeps ahead, then the heroes ahead; failing
// that it approaches the last one that it saw.
void Monster::findToAttack() {
    const Dir ahead = camp == Camp::player ? Dir::right : Dir::left;
    const auto isSeen = [&](const GameObject* other) {
        return isWithin(sightRange, *other) && other->camp != camp &&
               (other->isBuilding() || hasOn(ahead, *other));
    };
    const auto& units = Global::objectList;
    // Units before the first visible one need no look in any pass. If nothing is seen, this is the
    // end of the list and all three passes are empty.
    const auto first = std::ranges::find_if(units, isSeen);
    for (const Body pass : {Body::tower, Body::creep, Body::hero}) {
        for (GameObject* other : std::span(first, units.end())) {
            if ((other->isBuilding() ? Body::tower : other->body) != pass || !isSeen(other)) continue;
            if (canNormalAtk(*other)) return;
            // Approaching does not end the search: with a tower seen but out of reach and a hero
            // in reach, the creep turns to the tower and then locks on the hero in the last pass.
            approach(*other);
        }
    }
}

void Monster::approach(const GameObject& target) {
    const bool building = target.isBuilding();
    targetX = toInt(building ? target.x + GameUtil::randRange(-50, 50) : shortOf(target, approachGap));
    targetY = toInt(target.y + (building ? GameUtil::randRange(-10, 10) : GameUtil::randRange(-20, 20)));
    setToWalk(false);
    // Set last, because setToWalk leaves the state at walk, in which the creep would search again
    // at each update.
    state = State::gohelp;
}

bool Monster::canNormalAtk(GameObject& m) {
    if (!canReach(m)) return false;
    lockOn(m);
    return true;
}

// The key frame strikes the blow and the clip's end decides what follows. The settings come after
// change_MC, as they belong to the clip that it puts up.
void Monster::playAttack(void (Monster::*onKey)(), Callback onEnd) {
    change_MC("a0");
    mc->loop = false;
    mc->keyFrame = atkKeyNum;
    mc->callBack_KEY = [this, onKey](GAFMovieClip&) { (this->*onKey)(); };
    mc->callBack_END = std::move(onEnd);
}

// False when there was nobody to strike.
bool Monster::strikeAll(const Area& area) {
    const auto victims = enemiesWithin(skillRange, area);
    for (GameObject* victim : victims) {
        // The stamp precedes the blow, because a blow that kills a creep rewards the one it was
        // hit by at once.
        victim->stamp(this, oldCamp, id);
        victim->hurt(damageAgainst(*victim), Hurt::Normal, 0);
    }
    return !victims.empty();
}

void Monster::doNormalAttack() {
    if (inXuanYun) return;
    atkTime = now();
    playAttack(isKillMulti ? &Monster::normal_Multi_Keyover : &Monster::normal_Keyover,
               [this] { normal_end(); });
    GameSound::playMonAtk(kind, "atk_1");
    // The key is what notices that the target is gone. With none, one beyond the clip, or the next
    // attack due before it, the creep would swing at nothing for ever.
    const bool keyNeverComes = mc->keyFrame <= 0 || mc->keyFrame >= mc->totalFrames();
    // Frame 12 at 24 fps comes after 500 ms. With an interval of 400, 12000 >= 9600 and the lock
    // is checked now; with 800, 12000 < 19200 and the key does it.
    if (keyNeverComes || mc->keyFrame * 1000.0 >= atkCDTime * mc->fps()) keepsLock();
}

bool Monster::keepsLock() {
    // checkObject has to come first: the lock is a bare pointer, and the other two tests read
    // through it.
    if (Global::checkObject(lockTarget) && isWithin(atkRange, *lockTarget) && lockTarget->isAlive())
        return true;
    lockTarget = nullptr;
    setToFindAttack();
    return false;
}

void Monster::normal_Keyover() {
    if (!keepsLock()) return;
    GameObject& victim = *lockTarget;
    isCrit = GameUtil::rate(crit);
    victim.stamp(this, oldCamp, id);
    victim.hurt(toInt(damageAgainst(victim) * critRate), Hurt::Normal, away(victim, atkDis), isCrit);
    GameSound::playMonAtk(kind, "atk_2");
}

void Monster::normal_Multi_Keyover() {
    // This form strikes whoever is within skillRange at the key, not the lock, and searches anew
    // when nobody was.
    if (!strikeAll({})) setToFindAttack();
}

void Monster::normal_end() {
    change_MC("wait");
    // The interval counts again from the clip's end: with a clip of 500 ms and an interval of 800,
    // swings start about 1300 ms apart.
    atkTime = now();
    reSetXY();
}

void Monster::findRemoteAttack() {
    if (!hasPassed(skill_CDTime, skill_Time)) return;
    lockTarget = skillKind == Ranged::line ? Global::findNearObject_Yrange(*this, skillRange, yRange)
                                           : Global::findNearRole(*this, skillRange);
    if (lockTarget == nullptr) return;
    state = State::skill;
    moveDir = dirTo(*lockTarget);
    playAttack(&Monster::remote_Keyover, [this] { setToFindAttack(); });
    skill_Time = now();
}

void Monster::remote_Keyover() {
    GameSound::playMonAtk(kind, "atk_1");
    switch (skillKind) {
        case Ranged::none: return;
        case Ranged::bullets: return shootBullets();
        case Ranged::bombs: return throwBombs();
        case Ranged::line: strikeAll({.maxDy = static_cast<double>(yRange), .frontal = true});
    }
}

void Monster::shootBullets() {
    const bool known = bulletPic >= 1 && bulletPic <= std::ssize(bulletLooks);
    // A bulletPic of 3 picks index 2, which spins; 0 or 6 falls outside the table and takes index
    // 0.
    const BulletLook& look = bulletLooks[known ? bulletPic - 1 : 0];
    // One bullet goes to each target, so a bulletNum of 3 with two enemies in range gives two
    // bullets.
    for (const GameObject* target : enemiesWithin(skillRange, {.most = bulletNum})) {
        const Point muzzle{x + sign(dirTo(*target)) * 40, y - look.height};
        const auto bullet =
            std::make_shared<Bullet>(*this, look.picture, muzzle, Point{target->x, target->y - 30});
        bullet->damage = damage;
        bullet->distance = atkDis;
        bullet->rote = look.spins;
        Global::addBullet(bullet);
    }
}

void Monster::throwBombs() {
    if (lockTarget == nullptr) return;
    const GameObject& target = *lockTarget;
    // From x 100 to a target at (500, 400) the apex is (300, 200). Both bombs share it, and each
    // rolls its own landing up to 100 to either side.
    const Point apex{(x + target.x) / 2, target.y - 200};
    for (int i = 0; i < bombsPerThrow; ++i) {
        const Point landing{target.x + GameUtil::randRange(-100, 100), target.y};
        Global::scene->place<BezierBomb>({x, y - 100}, *this, apex, landing, dirTo(target));
    }
}

}  // namespace vantor
