/*
 * Plays each action as a clip with callbacks: starting one marks the hero busy, swaps the clip and
 * hangs the key and end steps on it. Key steps pick victims and hit them through strike() or
 * shoot(), which look up rates by the move's slot. A skill's end step restarts its cooldown and
 * sends the hero looking for a target again.
 */
#include "g/heroes/Hero.h"

#include "g/Magic.h"

namespace vantor {
namespace {

constexpr int volleySize = 3;
constexpr int lungeGap = 100;
constexpr int floatPush = 100;
constexpr double floatPushSeconds = 0.7;

}  // namespace

Hero::Hero(const Identity& identity) {
    id = identity.id;
    roleName = identity.roleName;
    atkCDTime = identity.atkCDTime;
    atkKeyNum = identity.atkKeyNum;
}

void Hero::perform(std::string_view action, Keys keys, Step onKey, Step onEnd) {
    becomeBusy();
    playAction(action, std::move(keys), std::move(onKey), std::move(onEnd));
}

void Hero::followUp(std::string_view action, Keys keys, Step onKey, Step onEnd) {
    // The clip that played on through the dash may have ended the busy state, and the hero's next
    // decision would cut this one short.
    if (state == State::wait || state == State::walk || state == State::attack) becomeBusy();
    playAction(action, std::move(keys), std::move(onKey), std::move(onEnd));
}

void Hero::playAction(std::string_view action, Keys keys, Step onKey, Step onEnd) {
    // For a dead hero no clip starts, so neither step of this action is installed.
    if (isDead()) return;
    change_MC(action);
    mc->loop = false;
    setKeys(std::move(keys), std::move(onKey));
    mc->callBack_END = [this, onEnd = std::move(onEnd)] { onEnd(*this); };
}

// Leaves the end step alone, so a move can switch to a second set of keys halfway, as Iori's super
// does after its pounce.
void Hero::setKeys(Keys keys, Step onKey) {
    mc->keyFrames = std::move(keys);
    mc->callBack_KEY = [this, onKey = std::move(onKey)](GAFMovieClip&) { onKey(*this); };
}

void Hero::awaitNextAttack() {
    state = State::attack;
    restartCooldown(Slot::normal);
    change_MC("wait");
}

void Hero::endSkill(Slot slot) {
    restartCooldown(slot);
    setToFindAttack();
}

void Hero::lockNearest() {
    lockTarget = Global::findNearMonster(*this, super_4_Range);
    turnIfLockIsLeft();
}

void Hero::strike(GameObject& victim, const Blow& blow) {
    if (blow.drift != Drift::unchanged) {
        victim.hurtDir = blow.drift == Drift::away ? dirTo(victim) : opposite(dirTo(victim));
    }
    if (blow.timed) writeTime(victim, blow.kind, blow.slot);
    if (blow.kind == Hurt::fire) {
        // A cell of 3:20 on a victim with 1000 full health gives three seconds and a loss of 50; a
        // divisor of 0 gives no loss instead of a division by zero.
        const CellNumbers burn = cellPair(blow.slot);
        victim.fireCDTime = secondsToMs(burn[0]);
        victim.fileLoseHP = burn[1] == 0 ? 0 : toInt(static_cast<double>(victim.fullHP) / burn[1]);
    }
    // Must precede the amount, which reads `critRate`, and the call that passes on `isCrit`.
    setCrit(blow.slot, victim);

    const double rate = skillAtkRate[blow.slot];
    double amount = blow.rounding == Rounding::rateFirst ? damage * critRate * (rate / blow.divisor)
                                                         : damage * critRate * rate * tranRate / blow.divisor;
    // With 100 damage, all rates at 1 and a divisor of 7, a blow comes to 14.28: 14 rounded down,
    // 15 here, so seven blows do 105 instead of 98.
    if (blow.rounding == Rounding::up) amount = std::ceil(amount);
    const int push = blow.pushesRight ? blow.push : away(victim, blow.push);
    victim.hurt(toInt(amount), blow.kind, push, blow.canCrit && isCrit);
}

GameObject* Hero::strikeLock(const Blow& blow) {
    GameObject* victim = livingLock();
    if (victim != nullptr) strike(*victim, blow);
    return victim;
}

std::vector<GameObject*> Hero::strikeArea(const Area& area, const Blow& blow) {
    // Chosen once, before the first blow, so a victim that a blow moves or kills still counts, and
    // may be dead in the returned list.
    auto victims = enemiesWithin(rangeOf(blow.slot), area);
    for (GameObject* victim : victims) strike(*victim, blow);
    return victims;
}

void Hero::fellLane(Slot slot) {
    strikeArea(lane(), {.slot = slot, .kind = Hurt::daodi, .drift = Drift::away, .timed = true});
}

Bullet& Hero::shoot(const GameObject& target, const Shot& shot) {
    const auto bullet = std::make_shared<Bullet>(*this, shot.picture, Point{x + shot.from.x, y + shot.from.y},
                                                 Point{target.x, target.y - shot.aimHeight});
    // The rate follows the target aimed at, even if the shot meets another enemy first.
    const double rate = target.isBuilding() ? skillAtkTowerRate[shot.slot] : skillAtkRate[shot.slot];
    bullet->damage = toInt(damage * rate / shot.divisor);
    bullet->distance = shot.push;
    Global::addBullet(bullet);
    return *bullet;
}

void Hero::volley(const Shot& shot) {
    for (const GameObject* target : enemiesWithin(rangeOf(shot.slot), {.most = volleySize}))
        shoot(*target, shot);
}

void Hero::floatAndPushLock() {
    Fighter* target = livingFighter();
    if (target == nullptr) return;
    target->setFukong();
    platform().tweens.to(*target, floatPushSeconds, {.x = target->x + away(*target, floatPush)});
}

void Hero::writeTime(GameObject& victim, Hurt status, Slot slot) const {
    if (victim.body != Body::creep) return;
    // Any status but ice and yun lands in the last field, which fk and daodi share. The cell must
    // hold a single number.
    int& length = status == Hurt::ice   ? victim.iceCDTime
                  : status == Hurt::yun ? victim.yunCDTime
                                        : victim.fk_daodiCDTime;
    length = secondsToMs(cellNumber(slot));
}

// Starts the timer but leaves `def` to the caller. From a cell of 30:5 Gaara gets 30, and an
// `oldDef` of 15 becomes 19.5, rounded up to 20.
int Hero::startDefenceBuff(Slot slot) {
    const CellNumbers buff = cellPair(slot);
    inAddDef = true;
    addDefCDTime = secondsToMs(buff[1]);
    addDefTime = now();
    return buff[0];
}

void Hero::showOn(GameObject& unit, const Effect& effect, Point offset) {
    show(unit, offset, effect);
}

void Hero::showAt(Point place, const Effect& effect) {
    show(*Global::scene, place, effect);
}

void Hero::show(Node& parent, Point at, const Effect& effect) {
    const auto magic = std::make_shared<Magic>(effect.timeline, effect.scale);
    magic->moveTo(at);
    magic->fpsNum = effect.fps;
    if (effect.facing) magic->scaleX = mc->scaleX;
    // The effect can outlast the hero, hence the guard around its step.
    if (effect.then) magic->callBack = whileAlive(effect.then);
    parent.addChild(magic);
}

void Hero::turnIfLockIsLeft() {
    if (lockIsLeft()) turnClip(Dir::left);
}

void Hero::dashThen(Point to, Callback then) {
    glide({.x = to.x, .y = to.y, .ease = Ease::expoOut}, std::move(then));
}

void Hero::dash(Point to, Step then) {
    dashThen(to, [this, then = std::move(then)] { then(*this); });
}

void Hero::dashHeld(Point to, Step then) {
    // Unheld, the clip would run on during the dash and could pass keys that the arrival step has
    // yet to set. It resumes before that step, which may replace it.
    holdClip();
    dashThen(to, [this, then = std::move(then)] {
        resumeClip();
        then(*this);
    });
}

void Hero::lunge(Turn turn, Step then) {
    // shortOfLock() reads through the lock, so this case must leave first.
    if (lockTarget == nullptr) return then(*this);
    if (turn == Turn::toLock) turnClip(dirTo(*lockTarget));
    dashHeld(shortOfLock(lungeGap), std::move(then));
}

bool Hero::canAnswerWith(Slot slot) const {
    return autoFight && !Global::gameOver && isReady(slot);
}

}  // namespace vantor
