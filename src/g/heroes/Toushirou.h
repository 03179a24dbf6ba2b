// Snow Lantern.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Freezes enemies, and shelters in the lantern's light.
class Toushirou : public MeleeHero {
public:
    Toushirou() : MeleeHero({6, "dsl", 500, 5}, {5, 16, 24}, Crit::never) {}

private:
    // Freezes the lock.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {11}, &Toushirou::skill_1_Keyover, &Toushirou::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .kind = Hurt::ice, .timed = true}); }

    // A gust straight ahead.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {7}, &Toushirou::skill_2_Keyover, &Toushirou::skill_2_end);
    }
    void skill_2_Keyover() { strikeArea({.maxDy = 100, .frontal = true}, {.slot = Slot::skill2}); }

    // For a time, every hit is cut by a percentage before the defence counts.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", &Toushirou::skill_3_end);
        defNum = startDefenceBuff(Slot::skill3);
    }
    void hurt(int n, Hurt d, int dis, bool bj) override {
        Role::hurt(inAddDef ? reducedBy(n, defNum) : n, d, dis, bj);
    }

    // Freezes everyone around.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {7}, &Toushirou::super_Keyover, &Toushirou::super_end);
    }
    void super_Keyover() { strikeArea({}, {.slot = Slot::super, .kind = Hurt::ice, .timed = true}); }

    int defNum = 0;  // the cut, in percent
};

}  // namespace vantor
