/*
 * Runs the buildings: figures come from one table row chosen by kind and side, and a guard tower
 * strikes from update() on a timer. The lightning clip calls strike() at its key, so the damage
 * falls later than the decision, on whoever is in range by then. Hits on a building only lower its
 * health until setToDead() removes it.
 */
#include "g/Tower.h"

#include "g/Clips.h"
#include "g/Global.h"
#include "g/Rules.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

// Rows of table "tower".
constexpr int playerTowerRow = 1, enemyTowerRow = 2, baseRow = 3;

constexpr int strikeRange = 450, strikeIntervalMs = 4000, strikeKey = 15;

}  // namespace

const Row& Tower::row() const {
    if (body == Body::base) return rowById("tower", baseRow);
    return rowById("tower", oldCamp == Camp::player ? playerTowerRow : enemyTowerRow);
}

void Tower::init() {
    const Row& figures = row();
    const bool isBase = body == Body::base;
    hp = fullHP = figures.integer("hp");
    oldDef = def = figures.integer("def");
    // The base never strikes, so it takes no attack figure here.
    if (!isBase) damage = figures.integer("att");
    oldDamage = damage;
    playClip(*this, isBase ? "base" : "ta");
    hei = isBase ? 360 : 200;
    addBar(sideColor());
    drawBar();
    // The first strike comes a full interval after the tower is built.
    addShandianTime = now();
}

void Tower::update() {
    if (body != Body::tower || !hasPassed(strikeIntervalMs, addShandianTime)) return;
    // With nobody near, the stamp stays old, so the next enemy to come is struck at once.
    if (!Global::checkHaveTarget(*this, strikeRange)) return;
    addShandianTime = now();
    const ClipPtr lightning = playStrike(*this, "tower_sd", strikeKey, [this] { strike(); });
    lightning->y = -150;
    lightning->scaleX = 1.5;
}

void Tower::strike() {
    for (GameObject* victim : enemiesWithin(strikeRange)) {
        // A kill goes to the last unit that hit the victim, but its numbers and sounds do not show.
        victim->stamp(victim->hurtByWho, camp, id);
        victim->hurt(damage, Hurt::noAct);
    }
}

void Tower::hurt(int n, Hurt /*d*/, int /*dis*/, bool bj) {
    if (isDead()) return;
    hurtNum = afterDefence(n, bj);
    if (hurtByPlayer()) Global::showBlood(position(), hurtNum, bj, NumberColor::damage);
    loseHealth(hurtNum);
    // loseHealth() stops at 0, so this test catches overkill too.
    if (hp == 0) return setToDead();
    drawBar();
    showBlood();
}

void Tower::setToDead() {
    state = State::dead;
    bar->visible = false;
    Global::removeObject(*this);
}

void Tower::updateAttrib() {
    if (isDead()) return;
    // Raised first, because applyLevel() reckons from `lv`.
    ++lv;
    applyLevel(row());
    showHealing();
    GameSound::playEffSound("task");
}

}  // namespace vantor
