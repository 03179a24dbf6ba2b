// The creep of the waves.
#pragma once

#include "g/Fighter.h"

namespace vantor {

// Walks to the middle of the field and on to the enemy's base (Monster.cpp), attacks what it meets in
// the form that its table row names (MonsterAttacks.cpp), and resists or suffers statuses
// (MonsterDamage.cpp).
class Monster : public Fighter {
public:
    enum class Ranged { none, bullets, bombs, line };

    static constexpr int immune = 100;  // as a resistance

    // `n` is its row in table "monster".
    explicit Monster(int n);

    int atkDis = 30;           // the push of its hits
    bool isKillMulti = false;  // its melee attack hits everyone in reach
    bool isRemote = false;
    Ranged skillKind = Ranged::none;
    int skillRange = 500;                    // reach of a ranged or multi-hit attack
    int skill_Time = 0, skill_CDTime = 800;  // the last ranged attack, and the interval between two
    int bulletNum = 1, bulletPic = 1;

    // In percent.
    int stiff_resis = 0, back_resis = 0;                                   // flinch and push
    int float_resis = 0, daodi_resis = 0;                                  // chances to resist
    int ice_resis = 0, fire_resis = 0, dizzy_resis = 0, addict_resis = 0;  // shorten the status

    void update() override;
    // With `rand`, toward the enemy's base; else toward the walk target.
    void setToWalk(bool rand = true);
    void setToFindAttack() override;
    bool canNormalAtk(GameObject& m);
    // Takes its side's creep level.
    void updateAttrib();

    void hurt(int n, Hurt d = Hurt::Normal, int dis = 100, bool bj = false) override;
    void setNormalHurt(int d) override;
    void setFukong() override;
    void setToDaodi() override;
    void setInIce() override;
    void setInFire() override;
    void setXuanYun() override;
    void setControlled() override;
    void setToDead() override;

protected:
    void init() override;
    // Creeps are drawn facing left.
    double clipScale(Dir dir) const override { return -sign(dir); }
    double barHeight() const override { return Fighter::barHeight() * scaleN; }
    void recoverFromFlinch() override;

private:
    void readAttack(const Row& row);
    void readResistances(const Row& row);
    void setRandom_XY();
    void walk();
    void reSetXY();

    void findTarget();
    void findToAttack();
    void approach(const GameObject& target);
    void playAttack(void (Monster::*onKey)(), Callback onEnd);
    int damageAgainst(const GameObject& victim) const { return victim.isBuilding() ? tower_Att : damage; }
    bool strikeAll(const Area& area);
    void doNormalAttack();
    // Drops a lock that is gone, dead or out of reach, and looks for another.
    bool keepsLock();
    void normal_Keyover();
    void normal_Multi_Keyover();
    void normal_end();
    void findRemoteAttack();
    void remote_Keyover();
    void shootBullets();
    void throwBombs();

    void hurtByNum(Hurt d, int dis, bool bj);
    void rewardKiller();
    void playDeathClip();
    void becomeCorpse();
};

}  // namespace vantor
