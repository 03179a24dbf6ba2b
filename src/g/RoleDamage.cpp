// What happens to a hero that is hit, dies, revives, heals or gains a level.
#include <algorithm>

#include "g/DeadCD.h"
#include "g/Global.h"
#include "g/Role.h"
#include "g/Rules.h"
#include "shell/Common.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

// The computer buys healing, and then retreats, at these shares of full health.
constexpr double buyingHealth = 0.7, retreatHealth = 0.3;

constexpr int killGold = 50, killExp = 50;
constexpr int sharedGold = 25, sharedExp = 10;  // the player's, for an ally's kill
constexpr int reviveSecondsPerLevel = 3;
constexpr double cloneFadeSeconds = 2;
constexpr int defaultCharmMs = 3000;

}  // namespace

void Role::hurt(int n, Hurt d, int dis, bool bj) {
    // A hit on a hero already dead, or after the battle is decided, costs nothing, so one death
    // can't be paid out twice.
    if (Global::gameOver || isDead()) return;
    showBlood();
    hurtNum = afterDefence(n, bj);
    hurtByNum(d, dis, bj);
}

void Role::hurtByNum(Hurt d, int dis, bool bj) {
    // The subtraction is done in reals so that a huge hit can't overflow. Unlike
    // Unit::loseHealth(), it doesn't stop at 0: health may stay negative until setToReLive() fills
    // it.
    hp = toInt(static_cast<double>(hp) - hurtNum);
    addSP_After_hurt(hurtNum);
    if (hurtByPlayer()) {
        Global::showBlood(position(), hurtNum, bj,
                          camp == Camp::enemy ? NumberColor::damage : NumberColor::allyDamage);
    }
    drawBar();
    // Death comes before the reaction and the healing, so gold can't save a hero from the hit that
    // fells it.
    if (hp <= 0) return setToDead();
    playAttackerSound(Moment::hit);
    react(d, dis);
    if (autoFight) lookAfterHealth();
}

// Buys at most one healing a hit, and judges the retreat by the health after it. With 10000 full,
// a drop to 2500 buys 2000, and 4500 is above the 3000 that calls for a retreat; a drop to 500
// ends at 2500, and the hero goes home.
void Role::lookAfterHealth() {
    if (hp <= fullHP * buyingHealth && gold >= healPrice) {
        gold -= healPrice;
        addHpNum(healAmount);
    }
    if (hp <= fullHP * retreatHealth) {
        // Set before the walk, because setToWalk() reads it: while it holds, every walk leads
        // home, until health is full.
        gotoAddHp = true;
        gotoBaaeToAddHp();
    }
}

void Role::setNormalHurt(int dis) {
    // A plain hit neither breaks off a skill nor turns a hero from a walk it was sent on.
    if (isDead() || state == State::skill || state == State::gohelp) return;
    if (state == State::ice || state == State::daodi) return;
    flinch();
    pushBy(dis);
}

void Role::setFukong() {
    if (state != State::ice) enter(State::floated, "fk");
}

void Role::setToDaodi() {
    if (!isDead() && state != State::ice) knockDown("dead");
}

void Role::setInIce() {
    enter(State::ice, "ice");
}

void Role::setInFire() {
    if (isDead()) return;
    defaultBurn();
    startBurn();
}

void Role::losehp_InFire() {
    // A burn costs at least 1, even when the figure came out as 0 or less.
    fileLoseHP = std::max(fileLoseHP, 1);
    Fighter::losehp_InFire();
    if (!isDead() && isPlayersHero()) Global::showBlood(position(), fileLoseHP, false, NumberColor::damage);
}

void Role::setXuanYun() {
    if (isDead() || state == State::ice) return;
    defaultStun();
    startStun();
    // A stun can swallow the step that would have ended the skill. The flag lets update() free the
    // hero from that state once its last glide is over.
    cutOff_ = state == State::skill;
}

void Role::setControlled() {
    if (isDead()) return;
    // Zero means that the caller set no length, as when Eren charms a hero and not a creep.
    if (controlledCDTime == 0) controlledCDTime = defaultCharmMs;
    startCharm();
}

void Role::setToDead() {
    if (isDead()) return;
    if (footMC != nullptr) footMC->visible = false;
    ++deadNum;
    rewardKiller();
    Global::redraw(Global::zoom);
    Global::redraw(Global::tophead);

    // Off the list first, so that no search for targets finds the body; it then lies on the floor
    // layer.
    Global::removeFromList(*this);
    change_MC("dead");
    Global::floor->addChild(share(*this));
    playDeathSound();
    lieDead();
    lockTarget = nullptr;

    // A clone fades and is gone for good: it gets no countdown, no last words and no revival.
    if (isVirtual) {
        const Callback vanish = [this] { Global::removeObject(*this); };
        return platform().tweens.from(*mc, cloneFadeSeconds,
                                      {.alpha = 0.9, .onComplete = vanish, .owner = *this});
    }
    if (oldCamp == Camp::player) mourn();
    // Death ends a charm, so the hero revives on its own side.
    isControlled = false;
    camp = oldCamp;
    // At level 4 the countdown is 12.
    place<DeadCD>({0, -40}, reviveSecondsPerLevel * lv, [this] { setToReLive(); });
}

void Role::rewardKiller() {
    if (hurtByWho == nullptr) return;
    ++hurtByWho->killHero;
    hurtByWho->earn(killGold, killExp);
    Role* killer = hurtByWho->asRole();
    if (killer == nullptr) return;
    Role* player = Global::myhero;
    // The killer's own side counts, not the one a charm put it on. Comparing ids keeps the
    // player's hero from being paid a share of its own kill.
    if (killer->oldCamp == Camp::player && player != nullptr && killer->id != player->id) {
        player->earn(sharedGold, sharedExp);
    }
    killer->updateLV();
}

// Its last words, and a comrade's answer.
void Role::mourn() const {
    say("die1");
    GameSound::talk(Common::getValue("dubbing", Global::getRandomLive(id), "die2"));
}

void Role::setToReLive() {
    // The countdown may run out after the battle has ended.
    if (Global::gameOver || !isDead()) return;
    if (footMC != nullptr) footMC->visible = true;
    bar->visible = true;
    Global::addObject(share(*this));
    state = State::wait;
    setToWait();
    hp = fullHP;
    if (isPlayersHero()) showHealingNumber(fullHP);
    drawBar();
    showHealing();
    // A pause holds tweens but not the countdown, so one from its last life may still be due.
    haltMotion();
    const Point home = Global::homeOf(oldCamp);
    moveTo({home.x, home.y + 20});
}

void Role::showHealingNumber(double amount) const {
    Global::showBlood(position(), toInt(-amount), false, NumberColor::healing);
}

void Role::heal(double amount) {
    GameSound::playEffSound("hp");
    // Health stops at full, but the number shown is the whole amount: 2000 healed at 4900 of 5000
    // ends at 5000 and still shows 2000.
    hp = std::min(toInt(hp + amount), fullHP);
    if (isPlayersHero()) showHealingNumber(amount);
    drawBar();
    showHealing();
}

// Each level uses up its experience. If levels 2 and 3 need 100 and 150, a level 1 hero with 260
// reaches level 3 and keeps 10. A need of 0 or less marks the end of the table; without that test
// the loop would not stop there.
void Role::updateLV() {
    while (true) {
        const int need = toInt(Common::getValue("hero_exp", lv + 1, "exp"));
        if (need <= 0 || exp < need) return;
        exp -= need;
        ++lv;
        updateAttrib();
    }
}

void Role::updateAttrib() {
    applyLevel(rowById("hero", id));
    if (Global::myhero != nullptr && id == Global::myhero->id) Global::redraw(Global::tophead);
    showHealing();
    // Silent at level 1, where no level has been gained.
    if (lv > 1) GameSound::playEffSound("task");
}

}  // namespace vantor
