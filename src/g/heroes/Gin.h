// Banner General.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Stuns one enemy, and sweeps the ground in front with her spear.
class Gin : public MeleeHero {
public:
    Gin() : MeleeHero({19, "Gin", 600, 8}, {8, 15, 22}, Crit::never) {}

private:
    // Stuns the lock.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {13}, &Gin::skill_1_Keyover, &Gin::skill_1_end);
    }
    void skill_1_Keyover() {
        GameObject* victim = strikeLock({.slot = Slot::skill1, .kind = Hurt::yun, .timed = true});
        if (victim != nullptr) showOn(*victim, {"Gin_skill1_eff"}, {0, -50});
    }

    // Three sweeps over the ground in front.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {10, 14, 18}, &Gin::skill_2_Keyover, &Gin::skill_2_end);
    }
    void skill_2_Keyover() {
        strikeArea({.maxDy = 150, .frontal = true},
                   {.slot = Slot::skill2, .divisor = 3, .drift = Drift::away});
    }

    // One heavy thrust.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {11}, &Gin::skill_3_Keyover, &Gin::skill_3_end);
    }
    void skill_3_Keyover() { strikeLock({.slot = Slot::skill3}); }

    // Three sweeps across the whole depth of the field.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {23, 26, 29}, &Gin::super_Keyover, &Gin::super_end);
    }
    void super_Keyover() {
        strikeArea({.frontal = true}, {.slot = Slot::super, .divisor = 3, .drift = Drift::away});
    }
};

}  // namespace vantor
