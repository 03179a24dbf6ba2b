// Star Reader.
#pragma once

#include "g/heroes/RangedHero.h"

namespace vantor {

// Throws bronze rings, and calls meteors down anywhere on the field.
class Uchiha : public RangedHero {
public:
    Uchiha()
        : RangedHero({24, "Uchiha", 900, 9}, {7, 17, 22},
                     {.picture = "Uchiha", .height = 70, .spins = true}) {}

private:
    // Three showers on every enemy, however far.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {40, 45, 50}, &Uchiha::skill_1_Keyover, &Uchiha::skill_1_end);
    }
    void skill_1_Keyover() {
        for (GameObject* victim : enemiesWithin(std::numeric_limits<double>::infinity())) {
            strike(*victim, {.slot = Slot::skill1, .divisor = 3, .drift = Drift::away});
        }
    }

    // One meteor on the lock.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {35}, &Uchiha::skill_2_Keyover, &Uchiha::skill_2_end);
        turnIfLockIsLeft();
    }
    void skill_2_Keyover() { strikeLock({.slot = Slot::skill2}); }

    // Bounces everyone around who was born an enemy. The computer counters a hit with it, even out of a
    // freeze or a stun.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {20}, &Uchiha::skill_3_Keyover, &Uchiha::skill_3_end);
    }
    void skill_3_Keyover() {
        strikeArea({.alive = true, .byBirth = true}, {.slot = Slot::skill3, .kind = Hurt::tan});
    }
    void hurt(int n, Hurt d, int dis, bool bj) override {
        Role::hurt(n, d, dis, bj);
        if (hurtByWho != nullptr && !isDead() && state != State::skill && canAnswerWith(Slot::skill3))
            doSkill3();
    }

    // A river of stars on everyone around.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {18}, &Uchiha::super_Keyover, &Uchiha::super_end);
    }
    void super_Keyover() {
        for (GameObject* victim : strikeArea({}, {.slot = Slot::super, .drift = Drift::away})) {
            showOn(*victim, {"Uchiha_super_eff", 2, Effect::slow});
        }
    }
};

}  // namespace vantor
