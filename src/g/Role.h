// The base of the 24 heroes.
#pragma once

#include "g/Fighter.h"
#include "platform/scene/Tweens.h"

namespace vantor {

// Everything about a hero but its five actions: statistics and skills from the tables (Role.cpp),
// decisions and walking (RoleDecisions.cpp), damage, death and levels (RoleDamage.cpp). The computer
// drives five of a battle's heroes; the player's only finds targets for its normal attack by itself.
class Role : public Fighter {
public:
    static constexpr int fullSP = 100;
    static constexpr int healPrice = 50, healAmount = 2000;  // of bought healing

    int skill_1_Range = 500, skill_2_Range = 500, skill_3_Range = 500, super_4_Range = 500;
    int skill_1_Time = 0, skill_2_Time = 0, skill_3_Time = 0, skill_4_Time = 0;  // the last use
    int skill_1_CDTime = 10000, skill_2_CDTime = 10000, skill_3_CDTime = 10000, skill_4_CDTime = 10000;
    PerSlot<double> skillAtkRate{1}, skillAtkTowerRate{1};  // damage factors: on units, on buildings
    PerSlot<int> skillActDis;                               // push
    PerSlot<std::string> skillActExt;                       // a cell that each skill reads in its own way
    PerSlot<int> skillActProb;   // the percent chance with which the computer fires a ready skill
    PerSlot<int> skill_Y_Range;  // vertical reach when the computer fires it; 0: any

    int sp = 0;  // energy for the super skill

    bool inAddDef = false;  // a defence buff runs
    int addDefTime = 0, addDefCDTime = 10000;

    bool isTransformation = false;
    int transformationTime = 0, transformationCDTime = 0;

    bool isVirtual = false;  // it is a clone
    bool isSummon = false;   // it has a clone out
    int virtualTime = 0, summonTime = 0, virtualCDTime = 0;

    // The actions. A hero's own run these first, for the voice, the sound and the stamp.
    virtual void doNormalAttack();
    virtual void doSkill1() { startSkill(Slot::skill1); }
    virtual void doSkill2() { startSkill(Slot::skill2); }
    virtual void doSkill3() { startSkill(Slot::skill3); }
    // The caller spends the energy.
    virtual void doSuperSkill();
    // The action of a slot.
    void doAction(Slot slot);
    // The reach of a slot's action.
    int rangeOf(Slot slot) const;
    // Whether the cooldown of a slot's action is over.
    bool isReady(Slot slot) const;

    // Each fires its action on `m` if it can, and says whether it did.
    bool canSkill1(GameObject& m) { return canSkill(Slot::skill1, m); }
    bool canSkill2(GameObject& m) { return canSkill(Slot::skill2, m); }
    bool canSkill3(GameObject& m) { return canSkill(Slot::skill3, m); }
    bool canNormalAtk(GameObject& m);

    // Energy, after which the computer may fire its super skill.
    void addSP_After_hurt(int n);
    void addSP_Num(int n);
    // Energy alone.
    void receiveSP(int n);
    // Before each hit: rolls `isCrit`, stamps the victim and sets `damage` for it.
    void setCrit(Slot skill, GameObject& obj);

    void update() override;
    void change_MC(std::string_view str) override;
    void setToFindAttack() override;
    // With `rand`, toward a random point of the field; else toward the walk target.
    void setToWalk(bool rand = true);
    // The player's tap, in the scene's coordinates.
    void gotoPos(int xx, int yy);
    // Walks home.
    void gotoBaaeToAddHp();

    void hurt(int n, Hurt d = Hurt::Normal, int dis = 100, bool bj = false) override;
    void setNormalHurt(int dis) override;
    void setFukong() override;
    void setToDaodi() override;
    void setInIce() override;
    void setInFire() override;
    void setXuanYun() override;
    void setControlled() override;
    void setToDead() override;
    void setToReLive();

    void addHpNum(int n) { heal(n); }
    // Heals a share of full health.
    void addHp(double rate = 1) { heal(fullHP * rate); }
    // Levels up while the experience suffices.
    void updateLV();
    void updateAttrib();

    // True for its clone too.
    bool isPlayersHero() const;

protected:
    static constexpr double glideSeconds = 0.5;

    void init() override;
    double clipScale(Dir dir) const override { return sign(dir); }
    void haltMotion() override;
    void losehp_InFire() override;

    // The player's hero looks for someone to attack.
    virtual void findNormalAttack();
    virtual void transformationOver() {}

    void becomeBusy();
    void restartCooldown(Slot slot);
    // Sets off for a point, blind to enemies until it is there.
    void walkTo(double toX, double toY);
    // A tween that is part of an action. `then` runs at its end, unless the hero died meanwhile.
    void glide(Tween tween, Callback then);
    // Wraps a later step of an action, so that it does nothing once this hero has died.
    Callback whileAlive(Callback step);

private:
    void readTables();
    void readSkill(Slot slot, const std::string& type);
    void startSkill(Slot slot);
    void say(std::string_view column) const;
    void announce(Slot slot) const;
    bool canSkill(Slot slot, GameObject& m);

    bool updateTimers();
    void findTarget();
    void findHeroFirstAttack();
    bool attackNearestHero();
    void doAttack2();
    void wait();
    void walk();
    void goWalkToHelp();
    void setRandom_XY();
    void reSetXY();
    void inBaseAddHpAuto();

    void hurtByNum(Hurt d, int dis, bool bj);
    void lookAfterHealth();
    void heal(double amount);
    void showHealingNumber(double amount) const;
    void rewardKiller();
    void mourn() const;

    Node* footMC = nullptr;  // the ring under the player's hero
    bool gotoAddHp = false;  // retreating until its health is full
    int baseAddHpTime = 0;   // the last healing at home
    int glides_ = 0;         // under way
    bool cutOff_ = false;    // its action lost the step that would have ended it
};

}  // namespace vantor
