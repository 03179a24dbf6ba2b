// Gourd Doctor.
#pragma once

#include "g/heroes/RangedHero.h"

namespace vantor {

// Shoots pills of every kind, some of which weaken.
class Usopp : public RangedHero {
public:
    Usopp()
        : RangedHero({15, "Usopp", 1500, 18}, {5, 11, 19},
                     {.picture = "qiandan", .height = 40, .scale = 0.5}) {}

private:
    // A pill at each of up to three enemies.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {18}, &Usopp::skill_1_Keyover, &Usopp::skill_1_end);
    }
    void skill_1_Keyover() {
        volley({.slot = Slot::skill1, .picture = "qiandan", .push = skillActDis[Slot::skill1]});
    }

    // One strong pill.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {18}, &Usopp::skill_2_Keyover, &Usopp::skill_2_end);
    }
    void skill_2_Keyover() {
        if (const GameObject* target = lockInRange())
            shoot(*target, {.slot = Slot::skill2, .picture = "red_bullet"});
    }

    // A bitter pill that weakens, on top of any weakening before it.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {18}, &Usopp::skill_3_Keyover, &Usopp::skill_3_end);
    }
    void skill_3_Keyover() {
        const GameObject* target = lockInRange();
        if (target == nullptr) return;
        const CellNumbers weakening = cellPair(Slot::skill3);
        Bullet& pill = shoot(*target, {.slot = Slot::skill3, .picture = "choujidan"});
        pill.inReduceDamage = true;
        pill.oldDamage = weakening[0];
        pill.reduceDamageCDTime = secondsToMs(weakening[1]);
    }

    // Three puffs of a mist whose weakening does not add up.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {18, 22, 32}, &Usopp::super_Keyover, &Usopp::super_end);
    }
    void super_Keyover() {
        const CellNumbers weakening = cellPair(Slot::super);
        for (GameObject* victim : enemiesWithin(super_4_Range, {.alive = true})) {
            victim->weaken(reducedBy(victim->oldDamage, weakening[0]), secondsToMs(weakening[1]));
            strike(*victim, {.slot = Slot::super, .divisor = 3, .kind = Hurt::noAct});
        }
    }
};

}  // namespace vantor
