// Stone Fist.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Pounds one enemy at a time, until he pounds the ground.
class Luffy : public MeleeHero {
public:
    Luffy() : MeleeHero({3, "lf", 600, 9}, {6, 14, 26}, Crit::never) {}

private:
    // Seven punches.
    void doSkill1() override {
        Role::doSkill1();
        perform("jgq", {9, 12, 15, 17, 19, 21, 23}, &Luffy::skill_1_Keyover, &Luffy::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .divisor = 7, .rounding = Rounding::up}); }

    // Knocks the lock down.
    void doSkill2() override {
        Role::doSkill2();
        perform("zf", {12}, &Luffy::skill_2_Keyover, &Luffy::skill_2_end);
    }
    void skill_2_Keyover() {
        strikeLock({.slot = Slot::skill2, .kind = Hurt::daodi, .drift = Drift::away, .timed = true});
    }

    // Shoves the lock away.
    void doSkill3() override {
        Role::doSkill3();
        perform("hjp", {18}, &Luffy::skill_3_Keyover, &Luffy::skill_3_end);
    }
    void skill_3_Keyover() { strikeLock({.slot = Slot::skill3, .push = skillActDis[Slot::skill3]}); }

    // A quake that fells everyone around and draws them in.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("bw", {14}, &Luffy::super_Keyover, &Luffy::super_end);
    }
    void super_Keyover() {
        const Blow quake{.slot = Slot::super, .kind = Hurt::daodi, .drift = Drift::toward, .timed = true};
        for (GameObject* victim : strikeArea({.alive = true}, quake)) showOn(*victim, {"lf_bw_eff", 10});
    }
};

}  // namespace vantor
