// Charm Master.
#pragma once

#include "g/heroes/RangedHero.h"

namespace vantor {

// Throws paper charms, and calls thunder and fire on his target.
class Kakashi : public RangedHero {
public:
    Kakashi()
        : RangedHero({17, "kkx", 600, 10}, {7, 15, 24}, {.picture = "feibiao", .height = 70, .scale = 0.5}) {}

private:
    // One bolt.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {10}, &Kakashi::skill_1_Keyover, &Kakashi::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .rounding = Rounding::up}); }

    // Two bolts.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {16, 43}, &Kakashi::skill_2_Keyover, &Kakashi::skill_2_end);
    }
    void skill_2_Keyover() { strikeLock({.slot = Slot::skill2, .divisor = 2}); }

    // Sets the lock on fire.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {18}, &Kakashi::skill_3_Keyover, &Kakashi::skill_3_end);
    }
    void skill_3_Keyover() { strikeLock({.slot = Slot::skill3, .kind = Hurt::fire}); }

    // Thunder on everyone around.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {9}, &Kakashi::super_Keyover, &Kakashi::super_end);
    }
    void super_Keyover() {
        for (GameObject* victim : strikeArea({}, {.slot = Slot::super, .drift = Drift::away})) {
            showOn(*victim, {"kkx_super_eff", 1, Effect::slow});
        }
    }
};

}  // namespace vantor
