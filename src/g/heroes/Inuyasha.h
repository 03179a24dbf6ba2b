// Night Watch.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Startles enemies into the air, and stuns them with the dawn gong.
class Inuyasha : public MeleeHero {
public:
    Inuyasha() : MeleeHero({11, "qyc", 500, 10}, {8, 17, 27}, Crit::possible) {}

private:
    // Two knocks.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {8, 16}, &Inuyasha::skill_1_Keyover, &Inuyasha::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .divisor = 2, .rounding = Rounding::up}); }

    // Lifts the lock and sends it off, unhurt.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {13}, &Inuyasha::skill_2_Keyover, &Inuyasha::skill_2_end);
    }
    void skill_2_Keyover() {
        if (GameObject* target = livingLock()) showOn(*target, {"qyc_skill2_ljf", 2});
        floatAndPushLock();
    }

    // Bounces the lock.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {13}, &Inuyasha::skill_3_Keyover, &Inuyasha::skill_3_end);
    }
    void skill_3_Keyover() { strikeLock({.slot = Slot::skill3, .kind = Hurt::tan}); }

    // Stuns everyone straight ahead.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {13}, &Inuyasha::super_Keyover, &Inuyasha::super_end);
    }
    void super_Keyover() {
        strikeArea({.maxDy = 100, .frontal = true}, {.slot = Slot::super, .kind = Hurt::yun, .timed = true});
    }
};

}  // namespace vantor
