/*
 * Runs what heroes and creeps share: swapping the body's clip, walking, reacting to hits, being
 * carried and dying. Timed states begin in `enter`, which shows their clip and stamps `waitTime`;
 * `recoverAfter` and `hasWaited` measure from that stamp. Burn, stun, charm and weakening instead
 * keep a flag and a start time of their own, so they run beside the state until a check method
 * finds their time passed.
 */
#include "g/Fighter.h"

#include <fmt/format.h>

#include "g/Clips.h"
#include "g/Rules.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

constexpr int waitMs = 1000;
constexpr double pushSeconds = 0.2;
constexpr double bounceSeconds = 1, bounceHeight = 100, bounceDrift = 5;
constexpr int burnTickMs = 1000;

// For a time or an amount that an attacker left at 0.
constexpr int defaultKnockDownMs = 3000, defaultStunMs = 5000, defaultBurnMs = 5000, defaultBurnLoss = 2;

double toNearestTenth(double value) {
    return std::round(value * 10) / 10;
}

}  // namespace

int Fighter::attackInterval(const Row& row) {
    return toInt(row.integer("act_spd") + 100.0);
}

void Fighter::addBody() {
    allMC = place({});
    allMC->setScale(scaleN);
}

void Fighter::change_MC(std::string_view str) {
    if (isDead()) return;
    hurtStr = str;
    replaceClip(fmt::format("{}_{}", roleName, str), *allMC);
    drawBar();
}

// Works on the dead too, unlike `change_MC`, and leaves `hurtStr` alone. The new clip has none of
// the old one's `loop` or `callBack_END`, so callers set those afterwards.
void Fighter::replaceClip(std::string_view timeline, Node& parent) {
    discard(mc);
    mc = playClip(parent, timeline);
    mc->scaleX = clipScale(moveDir);
    clipHeld_ = false;
}

void Fighter::face(Dir dir) {
    moveDir = dir;
    mc->scaleX = clipScale(dir);
}

void Fighter::pause(bool b) {
    if (b) return mc->stop();
    if (!clipHeld_) mc->play();
}

void Fighter::holdClip() {
    clipHeld_ = true;
    mc->stop();
}

void Fighter::resumeClip() {
    clipHeld_ = false;
    mc->play();
}

double Fighter::barHeight() const {
    return mc ? mc->height() : 120;
}

std::string Fighter::soundColumn(Slot slot, Moment moment) {
    const int suffix = static_cast<int>(moment);
    if (slot == Slot::normal) return fmt::format("atk_{}", suffix);
    return fmt::format("skill{}_{}", static_cast<int>(slot), suffix);
}

std::vector<std::string> Fighter::soundColumns() {
    std::vector<std::string> columns;
    for (int slot = 0; slot <= static_cast<int>(Slot::super); ++slot)
        for (const Moment moment : {Moment::cast, Moment::hit, Moment::kill})
            columns.push_back(soundColumn(static_cast<Slot>(slot), moment));
    return columns;
}

void Fighter::playAttackerSound(Moment moment) const {
    if (hurtBySkill != Slot::none) GameSound::playAtk(hurtById, soundColumn(hurtBySkill, moment));
}

// Must run before `lieDead`, which overwrites the ice state and puts out the fire that this
// chooses by.
void Fighter::playDeathSound() const {
    if (state == State::ice) return GameSound::playEffSound("magic_ice_die");
    if (inFire) return GameSound::playEffSound("magic_fire_die");
    playAttackerSound(Moment::kill);
}

void Fighter::setToWait() {
    enter(State::wait, "wait");
}

void Fighter::enter(State timed, std::string_view action) {
    if (isDead()) return;
    state = timed;
    change_MC(action);
    waitTime = now();
}

bool Fighter::hasWaited() const {
    return hasPassed(waitMs, waitTime);
}

void Fighter::lockOn(GameObject& target) {
    state = State::attack;
    lockTarget = &target;
    face(dirTo(target));
}

void Fighter::setWalkTarget(Point to) {
    targetX = toInt(to.x);
    targetY = toInt(to.y);
}

// At speed 3, a target 100 to the right and 100 below gives a heading of pi/4 and 3 * 0.707 =
// 2.12, so both speeds become 2.1.
void Fighter::aimWalk() {
    rota = std::atan2(targetY - y, targetX - x);
    speedX = toNearestTenth(speed * std::cos(rota));
    speedY = toNearestTenth(speed * std::sin(rota));
}

// Uses the speeds of the last `aimWalk`, so a new walk target needs that call first.
bool Fighter::stepToWithin(double range) {
    x += speedX;
    y += speedY;
    return isWithin(range, walkTarget());
}

void Fighter::haltMotion() {
    platform().tweens.killOf(*this);
}

void Fighter::react(Hurt d, int dis) {
    switch (d) {
        case Hurt::noAct:
        case Hurt::stiff: return;
        case Hurt::Normal: return setNormalHurt(dis);
        case Hurt::fk: return setFukong();
        case Hurt::fire: return setInFire();
        case Hurt::daodi: return setToDaodi();
        case Hurt::ice: return setInIce();
        case Hurt::tan: return setToFanTan();
        case Hurt::yun: return setXuanYun();
    }
}

void Fighter::pushBy(int dis) {
    if (dis != 0) platform().tweens.to(*this, pushSeconds, {.x = x + dis});
}

void Fighter::flinch() {
    change_MC("hurt");
    mc->loop = false;
    // A flinch leaves `state` as it was, so an attack under way is still seen here and only gets
    // the wait clip.
    mc->callBack_END = [this] {
        if (state == State::attack) return change_MC("wait");
        recoverFromFlinch();
    };
}

// The tween runs from 100 above to the present y: at y 400 the fighter jumps to 300 and bounces
// down to 400. Meanwhile each update shifts x by 5 along `hurtDir`.
void Fighter::setToFanTan() {
    if (isDead()) return;
    const Callback drift = [this] { x += sign(hurtDir) * bounceDrift; };
    platform().tweens.from(*this, bounceSeconds,
                           {.y = y - bounceHeight, .ease = Ease::bounceOut, .onUpdate = drift});
}

void Fighter::knockDown(std::string_view action) {
    if (fk_daodiCDTime == 0) fk_daodiCDTime = defaultKnockDownMs;
    enter(State::daodi, action);
    mc->loop = false;
    setToFanTan();
}

void Fighter::recoverAfter(int durationMs) {
    if (!hasPassed(durationMs, waitTime)) return;
    state = State::walk;
    change_MC("walk");
}

void Fighter::defaultBurn() {
    if (fileLoseHP == 0) fileLoseHP = defaultBurnLoss;
    if (fireCDTime == 0) fireCDTime = defaultBurnMs;
}

// Burning again first removes the old flame, then restarts both clocks.
void Fighter::startBurn() {
    setNotInFire();
    inFire = true;
    fireTime = fireHpTime = now();
    firelMC = playClip(*this, "m_fire");
    firelMC->setScale(2);
    addChildAt(firelMC, 0);
}

void Fighter::setNotInFire() {
    inFire = false;
    discard(firelMC);
}

// The end is tested before the tick. With a length of 5000 ms and a tick every 1000 ms, the fifth
// tick falls due no sooner than the end, so at most four take health.
void Fighter::checkFireTime() {
    if (!inFire) return;
    if (hasPassed(fireCDTime, fireHpTime)) return setNotInFire();
    if (hasPassed(burnTickMs, fireTime)) losehp_InFire();
}

void Fighter::losehp_InFire() {
    fireTime = now();
    loseHealth(fileLoseHP);
    if (hp == 0) return setToDead();
    drawBar();
}

void Fighter::showMarker(ClipPtr& marker, std::string_view timeline) {
    discard(marker);
    marker = playClip(*this, timeline);
    marker->y = -mc->height();
}

void Fighter::defaultStun() {
    if (yunCDTime == 0) yunCDTime = defaultStunMs;
}

void Fighter::startStun() {
    showMarker(starMC, "star");
    yunTime = now();
    inXuanYun = true;
    change_MC("wait");
}

void Fighter::XuanYun() {
    if (!inXuanYun || !hasPassed(yunCDTime, yunTime)) return;
    inXuanYun = false;
    setNotXuanYUn();
}

void Fighter::setNotXuanYUn() {
    discard(starMC);
}

// `camp` is already the new side, so the old target may now be a friend; `setToFindAttack` makes
// the fighter decide anew at once.
void Fighter::startCharm() {
    isControlled = true;
    controlledTime = now();
    showMarker(ctrlMC, "yun");
    setToFindAttack();
    setNotXuanYUn();
}

void Fighter::checkCharmTime() {
    if (isControlled && hasPassed(controlledCDTime, controlledTime)) setNotControlled();
}

// `camp` goes back before the fighter decides, or it would still choose as a charmed one.
void Fighter::setNotControlled() {
    discard(ctrlMC);
    isControlled = false;
    camp = oldCamp;
    setToFindAttack();
}

void Fighter::checkWeakenTime() {
    if (!inReduceDamage || !hasPassed(reduceDamageCDTime, reduceDamageTime)) return;
    inReduceDamage = false;
    damage = oldDamage;
}

void Fighter::seize(const GameObject& carrier, double groundY) {
    if (isDead()) return;
    // A bounce still under way would go on writing x and y against the carrier. Killing it can
    // leave the fighter in mid-air, so the caller gives the y to land on.
    haltMotion();
    change_MC("wait");
    state = State::pause;
    // Stopped, not held: the wait clip has no key that could come early, so the end of a pause plays it on.
    mc->stop();
    carrier_ = &carrier;
    groundY_ = groundY;
}

// The exchange makes a second call, or one without a grab, do nothing; otherwise a fighter never
// seized would jump to y 0.
void Fighter::putDown() {
    if (std::exchange(carrier_, nullptr) == nullptr) return;
    haltMotion();
    setUpsideDown(false);
    y = groundY_;
}

// Sets the whole scale instead of flipping its sign, so repeated calls do not turn the body back.
void Fighter::setUpsideDown(bool upsideDown) {
    allMC->scaleY = (upsideDown ? -1 : 1) * scaleN * scaleNum;
}

// The death clip must already be playing, since `change_MC` refuses once the state is dead. The
// charm loses only its marker: `setNotControlled` would also change sides and look for something
// to do.
void Fighter::lieDead() {
    state = State::dead;
    mc->loop = false;
    putDown();
    discard(ctrlMC);
    setNotInFire();
    setNotXuanYUn();
    bar->visible = false;
}

}  // namespace vantor
