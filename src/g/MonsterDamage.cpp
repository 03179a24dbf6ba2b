// What happens to a creep that is hit or dies.
#include "g/Global.h"
#include "g/Monster.h"
#include "g/Role.h"
#include "g/Rules.h"
#include "shell/Common.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

constexpr int defaultFloatMs = 1000, defaultCharmMs = 10000;
constexpr int killGold = 10, killExp = 5;
constexpr int killVoiceChance = 10;
constexpr int deathClips = 6;
constexpr double corpseSeconds = 1;

// The factor comes first: 100 px at a resistance of 42 are 57. Above 100 it would store a negative
// time, which the next application turns positive again; so what is scaled stops at 100 and above.
int resisted(int value, int resistance) {
    return toInt(value * ((100.0 - resistance) / 100));
}

}  // namespace

void Monster::hurt(int n, Hurt d, int dis, bool bj) {
    if (isDead()) return;
    hurtNum = afterDefence(n, bj);
    hurtByNum(d, dis, bj);
}

void Monster::hurtByNum(Hurt d, int dis, bool bj) {
    loseHealth(hurtNum);
    showBlood();
    if (hurtByPlayer()) Global::showBlood(position(), hurtNum, bj, NumberColor::damage);
    if (hp == 0) return setToDead();
    playAttackerSound(Moment::hit);
    drawBar();
    react(d, dis);
}

void Monster::setNormalHurt(int d) {
    if (isDead() || state == State::ice) return;
    if (back_resis < immune) pushBy(resisted(d, back_resis));
    // 100 alone: a table value above it lets the flinch play.
    if (stiff_resis == immune) return;
    flinch();
    waitTime = now();
}

void Monster::recoverFromFlinch() {
    change_MC("walk");
    setToFindAttack();
}

void Monster::setFukong() {
    if (isDead() || float_resis == immune) return;
    // Even when resisted, so that a later knock-down that writes no time lies this long too.
    if (fk_daodiCDTime == 0) fk_daodiCDTime = defaultFloatMs;
    if (!GameUtil::rate(float_resis)) enter(State::floated, "fk");
}

void Monster::setToDaodi() {
    if (!isDead() && daodi_resis != immune && !GameUtil::rate(daodi_resis)) knockDown("daodi");
}

void Monster::setInIce() {
    if (isDead() || ice_resis >= immune) return;
    iceCDTime = resisted(iceCDTime, ice_resis);
    enter(State::ice, "ice");
}

void Monster::setInFire() {
    defaultBurn();
    if (isDead() || fire_resis >= immune) return;
    fireCDTime = resisted(fireCDTime, fire_resis);
    startBurn();
}

void Monster::setXuanYun() {
    defaultStun();
    if (isDead() || dizzy_resis >= immune) return;
    yunCDTime = resisted(yunCDTime, dizzy_resis);
    startStun();
}

void Monster::setControlled() {
    if (isDead() || addict_resis >= immune) return;
    controlledCDTime = resisted(controlledCDTime == 0 ? defaultCharmMs : controlledCDTime, addict_resis);
    startCharm();
}

void Monster::setToDead() {
    if (isDead()) return;
    rewardKiller();
    if (GameUtil::rate(killVoiceChance)) GameSound::talk(Common::getValue("dubbing", hurtById, "kill"));
    playDeathClip();
    playDeathSound();
    lieDead();
    // It stays listed until then.
    mc->callBack_END = [this] { becomeCorpse(); };
}

void Monster::rewardKiller() {
    if (hurtByWho == nullptr) return;
    ++hurtByWho->killMonster;
    hurtByWho->earn(killGold, killExp);
    if (Role* hero = hurtByWho->asRole()) hero->updateLV();
    if (hurtByWho->id != Global::teams[0]) return;
    Global::redraw(Global::zoom);
    Global::redraw(Global::tophead);
}

// Shattering and burning up look the same for every creep, whatever its size.
void Monster::playDeathClip() {
    if (state == State::ice) return replaceClip("m_ice", *this);
    if (inFire) return replaceClip("fire_dead", *this);
    change_MC("dead" + std::to_string(GameUtil::randRange(0, deathClips - 1)));
}

void Monster::becomeCorpse() {
    Global::removeFromList(*this);
    Global::floor->addChild(share(*this));
    platform().tweens.from(*this, corpseSeconds,
                           {.alpha = 0.9, .onComplete = [this] { Global::removeObject(*this); }});
}

}  // namespace vantor
